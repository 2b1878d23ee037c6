/*
 * Builds small scenes, renders them and checks the outcome in two ways: by the colours in the
 * returned picture and by the renderer's own counts of draw calls and queued instances. `Frame`
 * runs the engine and returns the image, while `Render` gives the statistics of the frame just
 * drawn. Most scenes use unlit, strongly coloured shapes, so that a pixel's colour tells which
 * object is there. Where a test expects something to be absent, it often first shows the same
 * thing present.
 */
#include "tests/support/RenderedScene.h"

#include "game/LookComponents.h"
#include "game/look/GameMaterials.h"
#include "platform/render/Font.h"
#include "platform/render/components/ParticleBurst.h"
#include "platform/render/components/TextMesh.h"
#include "platform/render/meshes/MeshLibrary.h"

using namespace Platform;
using PlatformTest::DumpIfAsked;
using PlatformTest::Near;

namespace
{

class RenderSystemTest : public PlatformTest::RenderedScene
{
protected:
    // The scenes here draw the game's own shapes.
    void SetUp() override
    {
        // Registered before the base `SetUp` runs, so the game's shapes are known by the time a
        // test builds its scene.
        Pellora::RegisterLookComponents();
        RenderedScene::SetUp();
    }

    // Share of pixels in a region whose colour is near (r, g, b).
    static float Share(const Image& frame, RectF region, Rgba c, float tolerance = 0.08f)
    {
        // Bounds are cut to whole pixels and the far edges are left out. The region must lie
        // inside the frame, as nothing here clips it.
        int hit = 0, total = 0;
        for (int y = static_cast<int>(region.y); y < static_cast<int>(region.YMax()); ++y)
            for (int x = static_cast<int>(region.x); x < static_cast<int>(region.XMax()); ++x)
            {
                hit += Near(frame.At(x, y), c.r, c.g, c.b, tolerance);
                ++total;
            }
        // An empty region gives 0 instead of dividing by zero. Such a result would satisfy an
        // upper limit, so regions used with one must have some area.
        return total ? static_cast<float>(hit) / static_cast<float>(total) : 0.0f;
    }
};

// The grass stands at x 1 to 6 and z -3 to 3 in steps of half a unit, 13 rows of 11 tufts, which
// leaves the left of the view bare.
TEST_F(RenderSystemTest, AKnownSceneShowsGroundAroundTheGrassWhereItStands)
{
    const Rgba soil{0.55f, 0.4f, 0.25f, 1};
    MakeCamera();
    // Unlit, so the ground keeps the exact soil colour that the shares below are measured against.
    MakeMesh("Ground", "Plane", {0, 0, 0}, soil, MaterialKind::Unlit, {60, 1, 60});
    // A grass field to the right of the view's centre line, bare ground to the left.
    for (int z = -6; z <= 6; ++z)
        for (int x = 2; x <= 12; ++x)
            MakeMesh("Grass", "Grass", {static_cast<float>(x) * 0.5f, 0.01f, static_cast<float>(z) * 0.5f},
                     Rgba::White());
    Image frame = Frame();
    DumpIfAsked("render-system-known-scene", frame);

    // Both regions lie in the band from 0.45 to 0.65 of the height and take the outer 30% of the
    // width on their side.
    RectF left{0, HEIGHT * 0.45f, WIDTH * 0.3f, HEIGHT * 0.2f};
    RectF right{WIDTH * 0.7f, HEIGHT * 0.45f, WIDTH * 0.3f, HEIGHT * 0.2f};
    EXPECT_GT(Share(frame, left, soil), 0.95f) << "bare ground on the left";
    EXPECT_LT(Share(frame, right, soil), 0.4f) << "grass covers the right";
    int green = 0;
    for (int y = static_cast<int>(right.y); y < static_cast<int>(right.YMax()); ++y)
        for (int x = static_cast<int>(right.x); x < WIDTH; ++x)
        {
            Rgba c = frame.At(x, y);
            // Green only has to lead red and blue by 0.1, so differences in shade between blades
            // do not matter.
            green += c.g > c.r + 0.1f && c.g > c.b + 0.1f;
        }
    EXPECT_GT(green, static_cast<int>(right.width * right.height * 0.5f));
}

TEST_F(RenderSystemTest, InactiveObjectsAndDisabledRenderersAreNotDrawn)
{
    MakeCamera();
    MeshRenderer& hidden = MakeMesh("Box", "Cube", {0, 0, 0}, {1, 0, 0, 1}, MaterialKind::Unlit, {3, 3, 3});
    Rgba centre = Frame().At(WIDTH / 2, HEIGHT / 2);
    // Shows that the box does fill the centre, without which the black pixels below would prove
    // nothing.
    ASSERT_TRUE(Near(centre, 1, 0, 0));
    hidden.SetEnabled(false);
    EXPECT_TRUE(Near(Frame().At(WIDTH / 2, HEIGHT / 2), 0, 0, 0));
    hidden.SetEnabled(true);
    // The renderer is switched on again first, so this frame depends on the object's active state
    // alone.
    hidden.GetGameObject().SetActive(false);
    EXPECT_TRUE(Near(Frame().At(WIDTH / 2, HEIGHT / 2), 0, 0, 0));
    hidden.GetGameObject().SetActive(true);
    EXPECT_TRUE(Near(Frame().At(WIDTH / 2, HEIGHT / 2), 1, 0, 0));
}

// Renderers keep their placement between frames; a move must still show.
TEST_F(RenderSystemTest, AMovedObjectIsDrawnWhereItNowIsAlsoThroughItsParent)
{
    MakeCamera();
    GameObject& parent = GameObject::Create("Mower");
    MeshRenderer& box = MakeMesh("Body", "Cube", {0, 0, 0}, {0, 0, 1, 1}, MaterialKind::Unlit, {2, 2, 2});
    box.GetTransform().SetParent(&parent.GetTransform());
    ASSERT_TRUE(Near(Frame().At(WIDTH / 2, HEIGHT / 2), 0, 0, 1));
    // Only the parent moves; the box's own transform is not touched. A placement kept from the
    // last frame has to be renewed through the hierarchy.
    parent.GetTransform().SetPosition({20, 0, 0});
    Image moved = Frame();
    EXPECT_TRUE(Near(moved.At(WIDTH / 2, HEIGHT / 2), 0, 0, 0)) << "the parent took the box out of view";
    parent.GetTransform().SetPosition({0, 0, 0});
    // The new colour makes sure that the last frame was really drawn anew and is not the first
    // blue picture.
    box.SetColor({0, 1, 0, 1});
    EXPECT_TRUE(Near(Frame().At(WIDTH / 2, HEIGHT / 2), 0, 1, 0)) << "back, in its new colour";
}

TEST_F(RenderSystemTest, MeshDrawCallsDoNotGrowWithTheNumberOfTiles)
{
    MakeCamera(40.0f);
    std::vector<int> calls;
    std::vector<GameObject*> made;
    // 16 tiles and then 3600, with the same two kinds of mesh in both rounds.
    for (int side : {4, 60})
    {
        // Destruction takes effect at a later clean-up, so the `Frame` after it clears the old
        // tiles before new ones are counted. The list is emptied because its pointers do not
        // outlive that.
        for (GameObject* o : made)
            Destroy(*o);
        made.clear();
        Frame();
        const float half = static_cast<float>(side) * 0.5f;
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x)
            {
                Vec3 at{static_cast<float>(x) - half, 0, static_cast<float>(z) - half};
                // Picks roughly one tile in eleven. The tile at x = 0, z = 0 gives 0 and is
                // therefore a flower in both rounds, so even the small field holds both kinds.
                bool flower = (x * 7 + z * 3) % 11 == 0;
                made.push_back(&MakeMesh("Tile", flower ? "Flower" : "Grass", at, Rgba::White(),
                                         flower ? MaterialKind::Lit : Pellora::GameMaterials::Grass())
                                    .GetGameObject());
            }
        Frame();
        calls.push_back(Render().LastMeshDrawCalls());
        // Tiles outside the view are not queued, so only a quarter is demanded: 4 of 16 and 900 of
        // 3600. This also rules out a low number of calls that comes from drawing almost nothing.
        EXPECT_GE(Render().LastQueue().InstanceCount(), static_cast<size_t>(side * side / 4));
    }
    // One call for the grass and one for the flowers, each with its own mesh and material.
    EXPECT_EQ(calls[0], 2);
    EXPECT_EQ(calls[1], calls[0]);
}

TEST_F(RenderSystemTest, AnUnknownMeshNameIsLoggedOnceAndDrawsNothing)
{
    LogCapture log;
    MakeCamera();
    MakeMesh("Odd", "Teapot", {0, 0, 0}, {1, 0, 0, 1}, MaterialKind::Unlit, {3, 3, 3});
    // Two frames meet the unknown name, so a warning given at each draw would be counted twice.
    Frame();
    Image frame = Frame();
    EXPECT_TRUE(Near(frame.At(WIDTH / 2, HEIGHT / 2), 0, 0, 0));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Teapot"), 1);
}

TEST_F(RenderSystemTest, WorldTextIsDrawnWhereItStands)
{
    if (!Font::Default())
        GTEST_SKIP() << "the game font is not installed";
    GameObject& cam = MakeCamera();
    GameObject& label = GameObject::Create("Score");
    label.GetTransform().SetPosition({0, 0, 0});
    // Forward away from the camera: the text reads correctly.
    label.GetTransform().SetRotation(cam.GetTransform().Rotation());
    TextMesh& text = label.AddComponent<TextMesh>();
    text.SetText("88");
    text.SetSize(2.0f);
    Image frame = Frame();
    DumpIfAsked("render-system-world-text", frame);
    // A tenth of the central area is enough, since digits leave much of their box open. The corner
    // checked next must stay free of text.
    EXPECT_GT(
        Share(frame, RectF{WIDTH * 0.3f, HEIGHT * 0.4f, WIDTH * 0.4f, HEIGHT * 0.2f}, Rgba::White(), 0.2f),
        0.1f);
    EXPECT_LT(Share(frame, RectF{0, 0, WIDTH * 0.2f, HEIGHT * 0.2f}, Rgba::White(), 0.2f), 0.01f);

    text.SetText("");
    frame = Frame();
    EXPECT_LT(Share(frame, RectF{0, 0, WIDTH, HEIGHT}, Rgba::White(), 0.2f), 0.001f)
        << "an empty text shows nothing";
}

TEST_F(RenderSystemTest, AWorldTextOnAPlateReadsOnItAndKeepsOffTheRectanglesThePanelsAskFor)
{
    if (!Font::Default())
        GTEST_SKIP() << "the game font is not installed";
    GameObject& cam = MakeCamera();
    // Blue ground, white text and red plate share no colour, so each share below measures one of
    // them only.
    MakeMesh("Ground", "Plane", {0, -0.1f, 0}, {0, 0, 1, 1}, MaterialKind::Unlit, {40, 1, 40});
    GameObject& label = GameObject::Create("Name");
    label.GetTransform().SetRotation(cam.GetTransform().Rotation());
    TextMesh& text = label.AddComponent<TextMesh>();
    text.SetText("88");
    text.SetSize(1.5f);
    // An outline would add a further colour around the digits and blur the measured shares.
    text.SetOutline(false);
    text.SetAlwaysOnTop(true);
    text.SetPlateColor({1, 0, 0, 1});
    const RectF middle{WIDTH * 0.2f, HEIGHT * 0.35f, WIDTH * 0.6f, HEIGHT * 0.3f};
    Image frame = Frame();
    DumpIfAsked("render-system-plated-text", frame);
    EXPECT_GT(Share(frame, middle, Rgba::White(), 0.2f), 0.03f) << "the text";
    EXPECT_GT(Share(frame, middle, {1, 0, 0, 1}, 0.2f), 0.1f) << "its plate behind it";

    // A panel far from the text: it stands as before.
    RenderSystem::KeepWorldTextsOut({0, HEIGHT - 20.0f, WIDTH * 1.0f, 20.0f});
    // Counted from the bottom, the rectangle starts 20 pixels below the top edge, so it covers the
    // top 20 rows, well away from the text.
    frame = Frame();
    EXPECT_GT(Share(frame, middle, {1, 0, 0, 1}, 0.2f), 0.1f);
    // A panel over the text (screen rectangles count from the bottom left): neither text nor plate.
    RenderSystem::KeepWorldTextsOut({0, HEIGHT * 0.3f, WIDTH * 1.0f, HEIGHT * 0.4f});
    // The panel covers 0.3 to 0.7 of the height and the measured area 0.35 to 0.65. Both are
    // centred, so the area is covered whichever end the rows are counted from.
    frame = Frame();
    EXPECT_LT(Share(frame, middle, {1, 0, 0, 1}, 0.2f), 0.001f);
    EXPECT_LT(Share(frame, middle, Rgba::White(), 0.2f), 0.001f);
    // The request lasts one frame: the next shows the text again.
    frame = Frame();
    EXPECT_GT(Share(frame, middle, Rgba::White(), 0.2f), 0.03f);
}

TEST_F(RenderSystemTest, NoCameraClearsTheFrameInsteadOfKeepingTheOldPicture)
{
    GameObject& cam = MakeCamera();
    MakeMesh("Box", "Cube", {0, 0, 0}, {1, 0, 0, 1}, MaterialKind::Unlit, {3, 3, 3});
    ASSERT_TRUE(Near(Frame().At(WIDTH / 2, HEIGHT / 2), 1, 0, 0));
    cam.SetActive(false);
    Rgba c = Frame().At(WIDTH / 2, HEIGHT / 2);
    // Only red is checked: the box must be gone, while the colour of the cleared frame is left
    // open.
    EXPECT_LT(c.r, 0.5f);
}

} // namespace

namespace
{

// A part of a renderer is drawn exactly where a child object placed the same way would be.
TEST_F(RenderSystemTest, ARenderersPartIsDrawnAsAChildObjectPlacedTheSameWay)
{
    MakeCamera();
    const Vec3 offset{0.4f, 0.3f, -0.2f};
    const Vec3 scale{1.5f, 0.5f, 2.0f};
    // The turn and the unequal scale make the order of the transforms matter. A part that took
    // over only the position of its object would land elsewhere than the child.
    MeshRenderer& body = MakeMesh("Body", "Cube", {0.5f, 0, 0}, {0, 0, 1, 1}, MaterialKind::Lit, {1, 2, 1});
    body.GetTransform().SetRotation(Quat::Euler(0, 35, 0));
    GameObject& child = GameObject::Create("Child");
    // With false the child keeps its local values, so offset and scale are relative to the body,
    // as they are for a part.
    child.GetTransform().SetParent(&body.GetTransform(), false);
    child.GetTransform().SetLocalPosition(offset);
    child.GetTransform().SetLocalScale(scale);
    MeshRenderer& childRenderer = child.AddComponent<MeshRenderer>();
    childRenderer.SetMesh("Sphere");
    childRenderer.SetColor({1, 0.5f, 0, 1});
    const Image withChild = Frame();

    // The child is gone by the time of the second picture, or it would hide a missing part. The
    // instance count of 2 further down confirms it.
    Destroy(child);
    MeshRenderer::Part part;
    part.mesh = "Sphere";
    part.color = {1, 0.5f, 0, 1};
    part.position = offset;
    part.scale = scale;
    body.SetParts({part});
    const Image withPart = Frame();
    // Two empty images would also compare equal.
    ASSERT_FALSE(withPart.Empty());
    EXPECT_TRUE(withChild.pixels == withPart.pixels) << "the same picture, pixel for pixel";
    int orange = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            orange += Near(withPart.At(x, y), 1, 0.5f, 0, 0.25f);
    // Guards against a match of two pictures in which the sphere cannot be seen at all.
    EXPECT_GT(orange, 50) << "the part is in view";
    EXPECT_EQ(Render().LastQueue().InstanceCount(), 2u) << "the body and its part";

    // It moves with its object, and hides with it.
    body.GetTransform().SetPosition({20, 0, 0});
    // Moving the body alone must take both instances out of the queue, so the part is culled at
    // its new place and not at the old one.
    Frame();
    EXPECT_EQ(Render().LastQueue().InstanceCount(), 0u) << "both left the view";
    body.GetTransform().SetPosition({0.5f, 0, 0});
    body.GetGameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Render().LastQueue().InstanceCount(), 0u);
}

TEST_F(RenderSystemTest, APartNamingNoMeshIsLeftOutAndLoggedOnce)
{
    MakeCamera();
    MeshRenderer& body = MakeMesh("Body", "Cube", {0, 0, 0}, {0, 0, 1, 1});
    MeshRenderer::Part part;
    part.mesh = "NoSuchMesh";
    body.SetParts({part});
    // The capture starts after the part was set, so the warning has to come from drawing. Two
    // frames are run to show that it is not repeated.
    LogCapture log;
    Frame();
    Frame();
    // The body is still drawn; only the part without a mesh is dropped.
    EXPECT_EQ(Render().LastQueue().InstanceCount(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "NoSuchMesh"), 1);
}

} // namespace
