/*
 * Draws small scenes through the scene renderer into an offscreen GL target and judges them by the
 * pixels read back or by the draw call count. A test fills a queue, picks a camera and lighting
 * from the fixture's helpers, and passes them to Draw, which returns the finished frame as an
 * image. Material kinds must be registered before the base fixture builds the shaders, so the
 * fixture's SetUp does that first. The shader globals are shared by the whole process, and the
 * test that publishes some clears them before and after.
 */
#include "tests/support/OffscreenGl.h"

#include "game/LookComponents.h"
#include "game/look/GameMaterials.h"
#include "platform/math/Mathf.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/render/gpu/Screenshot.h"
#include "platform/render/gpu/ShaderUniforms.h"
#include "platform/render/meshes/MaterialLibrary.h"
#include "platform/render/meshes/MeshLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace Platform;
using PlatformTest::DumpIfAsked;
using PlatformTest::Near;

namespace
{

// A material kind of the tests' own: moved by a uniform it sets itself, and painted red.
void SetTestShift(ShaderUniforms& uniforms)
{
    uniforms.SetVec3("uTestShift", {4, 0, 0});
}

// Registers the kind under a fixed name. The fixture calls this for every test, which works
// because adding the same name again gives back the same kind.
MaterialKind AddTestShift()
{
    // The pieces are, in order, the uniform's declaration, code that moves the world position,
    // code that sets the colour, and the function that fills the uniform. The names world and
    // color belong to the shader the pieces are put into, so a rename there breaks this kind.
    return MaterialLibrary::Add("TestShift", {"uniform vec3 uTestShift;\n", "        world += uTestShift;\n",
                                              "        color = vec3(1.0, 0.0, 0.0);\n", &SetTestShift});
}

class SceneRendererTest : public PlatformTest::OffscreenGl
{
protected:
    // The grass and the mown ground are the game's: its looks (and the tests' own
    // kind) are added before the shaders are built.
    void SetUp() override
    {
        Pellora::RegisterLookComponents();
        m_testShift = AddTestShift();
        OffscreenGl::SetUp();
    }

    // Lit is a placeholder until SetUp stores the registered kind.
    MaterialKind m_testShift = MaterialKind::Lit;

    // A camera 10 units above the origin looking straight down, world +z up the screen.
    RenderCamera TopDown(float height = 10.0f) const
    {
        // The view direction is (0, -1, 0), parallel to the world's y axis, so y can't serve as
        // the up vector; +z is passed instead, which also fixes which way the picture is turned.
        RenderCamera camera;
        camera.position = {0, height, 0};
        Quat rotation = Quat::LookRotation({0, -1, 0}, {0, 0, 1});
        camera.view = Mat4::View(camera.position, rotation);
        camera.projection = Mat4::Perspective(
            60.0f, static_cast<float>(Width()) / static_cast<float>(Height()), 0.3f, 100.0f);
        camera.clearColor = {0, 0, 0, 1};
        return camera;
    }

    RenderLighting NoFog() const
    {
        // Fog is switched off so that distance does not change the colours a test compares.
        RenderLighting lighting;
        lighting.fog = false;
        return lighting;
    }

    // White light straight down at full strength, with a grey ambient of `ambient`.
    RenderLighting LightFromAbove(float ambient) const
    {
        RenderLighting lighting = NoFog();
        lighting.direction = {0, -1, 0};
        lighting.intensity = 1.0f;
        lighting.color = Rgba::White();
        // Sky and ground get the same grey, so the ambient part is meant to be equal whichever way
        // a face points.
        lighting.ambientSky = lighting.ambientGround = Rgba{ambient, ambient, ambient, 1};
        return lighting;
    }

    // Draws one frame and reads it back at once. The capture takes no image argument, so nothing
    // else may be drawn between the two calls.
    Image Draw(const RenderCamera& camera, const RenderLighting& lighting, const RenderQueue& queue)
    {
        m_renderer->Scene().Draw(camera, lighting, queue, Width(), Height(), 0.0f);
        return Screenshot::Capture(Width(), Height());
    }

    static int Mesh(const char* name) { return MeshLibrary::Instance().Find(name); }
};

TEST_F(SceneRendererTest, TheClearColourFillsAnEmptyFrame)
{
    RenderCamera camera = TopDown();
    camera.clearColor = {0.2f, 0.4f, 0.6f, 1};
    RenderQueue queue;
    Image frame = Draw(camera, NoFog(), queue);
    // Two opposite corners are enough to notice a clear or a viewport that covers just part of the
    // target.
    EXPECT_TRUE(Near(frame.At(0, 0), 0.2f, 0.4f, 0.6f));
    EXPECT_TRUE(Near(frame.At(Width() - 1, Height() - 1), 0.2f, 0.4f, 0.6f));
}

TEST_F(SceneRendererTest, AKnownSceneShowsGroundAroundAGrassTileAtTheCentre)
{
    const Rgba soil{0.55f, 0.4f, 0.25f, 1};
    RenderQueue queue;
    queue.Add(Mesh("Plane"), MaterialKind::Unlit, Mat4::TRS({}, {}, {40, 1, 40}), soil);
    // The tuft is raised by 0.01 so that its base does not lie in the same plane as the soil,
    // where the depth test could go either way.
    queue.Add(Mesh("Grass"), MaterialKind::Unlit, Mat4::TRS({0, 0.01f, 0}, {}, {2, 2, 2}), Rgba::White());
    // Looking down at 45 degrees, as the follow camera does.
    RenderCamera camera = TopDown();
    camera.position = {0, 4, -4};
    // From (0, 4, -4) the direction (0, -1, 1) goes down 4 and forward 4, so the centre of the
    // picture is the origin, where the tuft stands.
    camera.view = Mat4::View(camera.position, Quat::LookRotation(Vec3{0, -1, 1}));
    Image frame = Draw(camera, NoFog(), queue);
    DumpIfAsked("known-scene", frame);

    EXPECT_TRUE(Near(frame.At(2, 2), soil.r, soil.g, soil.b)) << "a corner shows the ground";
    EXPECT_TRUE(Near(frame.At(Width() - 3, Height() - 3), soil.r, soil.g, soil.b));
    // The tuft stands over the centre: there the pixels are green, not soil.
    int green = 0, total = 0;
    // The window is 17 x 17 pixels, 289 in all, just above the centre; more than 96 of them must
    // be green, which leaves room for gaps between the blades.
    for (int y = Height() / 2 - 16; y <= Height() / 2; ++y)
        for (int x = Width() / 2 - 8; x <= Width() / 2 + 8; ++x)
        {
            Rgba c = frame.At(x, y);
            // Green has to beat both other channels by 0.1. Soil, with green 0.4 under red 0.55,
            // can't pass, and neither can plain white.
            green += c.g > c.r + 0.1f && c.g > c.b + 0.1f;
            ++total;
        }
    EXPECT_GT(green, total / 3);
}

TEST_F(SceneRendererTest, FacesTowardsTheCameraAreTheOnesDrawn)
{
    // Light falls straight down: the cube's top is fully lit, its inside bottom would be dark.
    RenderLighting lighting = LightFromAbove(0.1f);
    RenderQueue queue;
    queue.Add(Mesh("Cube"), MaterialKind::Lit, Mat4::TRS({}, {}, {4, 4, 4}), Rgba::White());
    Image frame = Draw(TopDown(), lighting, queue);
    Rgba centre = frame.At(Width() / 2, Height() / 2);
    // With an ambient of 0.1 a face turned away from the light would stay far below 0.9, so the
    // limit tells the top from the inside of the bottom.
    EXPECT_GT(centre.r, 0.9f) << "the top face, lit, faces the camera";
}

TEST_F(SceneRendererTest, DrawCallsStayOnePerBatchForAnyNumberOfTiles)
{
    // From 60 units up the view spans about 69 units along z, so most of the 120 x 120 field's
    // outer rows are culled while the 3 x 3 field is seen whole.
    RenderCamera camera = TopDown(60.0f);
    std::array<int, 2> calls{};
    int i = 0;
    for (int side : {3, 120})
    {
        RenderQueue queue;
        queue.SetCullMatrix(camera.projection * camera.view);
        const float half = static_cast<float>(side) * 0.5f;
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x)
            {
                Mat4 at = Mat4::TRS({static_cast<float>(x) - half, 0, static_cast<float>(z) - half}, {},
                                    Vec3::One());
                // Tiles whose x + z is a multiple of 7 are flowers. Even the 3 x 3 field has one,
                // at (0, 0), so both sizes hold the same three batches: grass, flowers and the
                // ground plane.
                queue.Add(Mesh((x + z) % 7 ? "Grass" : "Flower"), Pellora::GameMaterials::Grass(), at,
                          Rgba::White());
            }
        queue.Add(Mesh("Plane"), MaterialKind::Lit, Mat4::TRS({}, {}, {200, 1, 200}), Rgba::White());
        Draw(camera, NoFog(), queue);
        // The count belongs to the latest draw, so it is stored before the next size is drawn.
        calls[i++] = m_renderer->Scene().LastDrawCalls();
    }
    EXPECT_EQ(calls[0], 3);
    EXPECT_EQ(calls[1], calls[0]);
}

TEST_F(SceneRendererTest, GrassBendsAwayFromPublishedPointsAndOnlyAsManyAsTheCountSays)
{
    // Seen from the side, so a bend shows as pixels changing.
    RenderCamera camera;
    camera.position = {0, 0.4f, -2.5f};
    camera.view = Mat4::View(camera.position, Quat::LookRotation({0, -0.1f, 1}));
    camera.projection =
        Mat4::Perspective(50.0f, static_cast<float>(Width()) / static_cast<float>(Height()), 0.1f, 50);
    camera.clearColor = {0, 0, 0, 1};
    RenderQueue queue;
    queue.Add(Mesh("Grass"), Pellora::GameMaterials::Grass(), Mat4::TRS({}, {}, {1.5f, 1.5f, 1.5f}),
              Rgba::White());

    auto differing = [&](const Image& a, const Image& b)
    {
        int n = 0;
        // Pixels are four bytes each and k + 1 is the green byte, the channel in which grass shows
        // best on black.
        for (size_t k = 0; k < a.pixels.size(); k += 4)
            n += a.pixels[k + 1] != b.pixels[k + 1];
        return n;
    };
    // The globals outlive a single test, so values left from earlier would bend the tuft that is
    // meant to stand upright.
    ShaderGlobals::Clear();
    Image upright = Draw(camera, NoFog(), queue);

    const std::array<Vec4, 4> points{Vec4{0.6f, 0.5f, 0, 0}, Vec4{}, Vec4{}, Vec4{}};
    ShaderGlobals::SetGlobalVectorArray("_Positions", points);
    // The array is already published here; the count alone decides whether its points take effect.
    ShaderGlobals::SetGlobalFloat("_PositionArray", 0.0f);
    Image countZero = Draw(camera, NoFog(), queue);
    EXPECT_EQ(differing(upright, countZero), 0) << "with a count of 0 the points are ignored";

    ShaderGlobals::SetGlobalFloat("_PositionArray", 1.0f);
    Image bent = Draw(camera, NoFog(), queue);
    DumpIfAsked("grass-upright", upright);
    DumpIfAsked("grass-bent", bent);
    EXPECT_GT(differing(upright, bent), 20) << "a mower beside the tuft bends it";

    // A count beyond the array must not read past it.
    const std::array<Vec4, 1> one{points[0]};
    // The array shrinks to the one point that bent the tuft before, while the count claims 1000.
    // The frame must equal the bent one exactly, so the extra 999 may add nothing.
    ShaderGlobals::SetGlobalVectorArray("_Positions", one);
    ShaderGlobals::SetGlobalFloat("_PositionArray", 1000.0f);
    Image clamped = Draw(camera, NoFog(), queue);
    EXPECT_EQ(differing(bent, clamped), 0);
    ShaderGlobals::Clear();
}

TEST_F(SceneRendererTest, MownTilesKeepTheWorldsAxesSoTurnedTilesStillJoinEdgeToEdge)
{
    // Light straight down and no ambient: a pixel shows the tile's colour times its shade.
    RenderLighting lighting = LightFromAbove(0.0f);
    const Rgba mown{0.6f, 0.7f, 0.36f, 1};
    RenderQueue queue;
    // Four tiles turned as the field builder turns them, making a 2 x 2 square at the centre.
    const float yaws[4] = {37, -128, 71, 164};
    for (int i = 0; i < 4; ++i)
    {
        // The low bit of i picks the x side and the high bit the z side: i = 0 is at (-0.5, -0.5),
        // i = 3 at (0.5, 0.5). Unit tiles there cover -1 to 1 on both axes.
        Vec3 at{i % 2 ? 0.5f : -0.5f, 0, i / 2 ? 0.5f : -0.5f};
        queue.Add(Mesh("Plane"), Pellora::GameMaterials::Mown(),
                  Mat4::TRS(at, Quat::Euler(0, yaws[i], 0), Vec3::One()), mown);
    }
    Image frame = Draw(TopDown(), lighting, queue);
    DumpIfAsked("mown-tiles", frame);
    // 10 units up with a 60 degree view: 160 pixels span 11.5 units, so the square is about 28 pixels.
    const float perUnit = static_cast<float>(Height()) / (2.0f * 10.0f * std::tan(30.0f * Mathf::DEG2RAD));
    const int cx = Width() / 2, cy = Height() / 2;
    // With 160 rows a unit is about 13.9 pixels, so inner is 12 and outer is 16. The square's edge
    // falls between them, and pixels in that band are not judged, which absorbs rounding and edge
    // coverage.
    const int inner = static_cast<int>(0.9f * perUnit), outer = static_cast<int>(1.15f * perUnit) + 1;
    int gaps = 0, spills = 0;
    // Starting from the opposite ends lets the first pixel inside set both values.
    float lo = 1.0f, hi = 0.0f;
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
        {
            const Rgba c = frame.At(x, y);
            const bool black = c.g < 0.05f;
            const int dx = std::abs(x - cx), dy = std::abs(y - cy);
            if (dx <= inner && dy <= inner)
            {
                gaps += black;
                lo = std::min(lo, c.g);
                hi = std::max(hi, c.g);
            }
            else if (dx > outer || dy > outer)
                spills += !black;
        }
    EXPECT_EQ(gaps, 0) << "turned squares would leave corners of the square bare";
    EXPECT_EQ(spills, 0) << "nor stick out of it";
    EXPECT_GT(hi - lo, 0.01f) << "neighbouring tiles differ a little";
    // For a green of 0.7 the allowed range is about 0.595 to 0.805.
    EXPECT_GT(lo, mown.g * 0.85f) << "but only a little";
    EXPECT_LT(hi, mown.g * 1.15f);
}

TEST_F(SceneRendererTest, BlendedKindsDrawAfterEveryOpaqueKind)
{
    // A half-transparent red sheet just above mown ground: drawn first, it would be overdrawn.
    RenderQueue queue;
    // The sheet is queued before the ground on purpose: the right picture must come from the
    // renderer's ordering of kinds, not from the order of the adds.
    queue.Add(Mesh("Plane"), MaterialKind::Transparent, Mat4::TRS({0, 0.05f, 0}, {}, {6, 1, 6}),
              {1, 0, 0, 0.5f});
    queue.Add(Mesh("Plane"), Pellora::GameMaterials::Mown(), Mat4::TRS({}, {}, {6, 1, 6}), {0, 0.8f, 0, 1});
    Image frame = Draw(TopDown(), NoFog(), queue);
    const Rgba centre = frame.At(Width() / 2, Height() / 2);
    EXPECT_GT(centre.r, 0.3f) << "the sheet tints the ground below it";
    EXPECT_GT(centre.g, 0.1f);
}

TEST_F(SceneRendererTest, AnAddedKindsCodeAndUniformsApplyToItsOwnBatchesOnly)
{
    EXPECT_EQ(MaterialLibrary::Find("TestShift"), m_testShift);
    EXPECT_EQ(AddTestShift(), m_testShift) << "added again, the same kind";
    // Added kinds are numbered from the end of the built-in ones, so they can't take the place of
    // Lit or another built-in kind.
    EXPECT_GE(static_cast<int>(m_testShift), BUILTIN_MATERIAL_KINDS);

    // Both cubes stand left of the centre; the added kind's code moves its own 4 units right.
    RenderQueue queue;
    queue.Add(Mesh("Cube"), MaterialKind::Lit, Mat4::TRS({-2, 0, 0}, {}, Vec3::One()), Rgba::White());
    // The 1.5 in z keeps the two cubes from overlapping. With the shift of 4 this one goes from x
    // = -2 to x = 2, across the centre line that the counts below divide by.
    queue.Add(Mesh("Cube"), m_testShift, Mat4::TRS({-2, 0, 1.5f}, {}, Vec3::One()), Rgba::White());
    Image frame = Draw(TopDown(), LightFromAbove(0.0f), queue);
    DumpIfAsked("added-kind", frame);
    int whiteLeft = 0, redRight = 0, redLeft = 0;
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
        {
            const bool left = x < Width() / 2;
            const Rgba c = frame.At(x, y);
            // White on the left fails if the added code leaks into the lit batch, since that cube
            // would then turn red or move away. Red on the left fails if the uniform does not
            // arrive.
            whiteLeft += left && Near(c, 1, 1, 1);
            redRight += !left && Near(c, 1, 0, 0);
            redLeft += left && Near(c, 1, 0, 0);
        }
    EXPECT_GT(whiteLeft, 20) << "the lit cube stays where it was put, white";
    EXPECT_GT(redRight, 20) << "the added kind's cube moved by its own uniform, and red";
    EXPECT_EQ(redLeft, 0);
}

TEST_F(SceneRendererTest, FogBlendsFarObjectsIntoTheFogColour)
{
    RenderLighting lighting;
    lighting.fog = true;
    lighting.fogColor = {1, 0, 1, 1};
    // The ground is 10 units below the camera, twice the fog's end, so the blend has to be
    // complete: pure magenta with no trace of the plane's green.
    lighting.fogStart = 1.0f;
    lighting.fogEnd = 5.0f;
    RenderQueue queue;
    queue.Add(Mesh("Plane"), MaterialKind::Unlit, Mat4::TRS({}, {}, {40, 1, 40}), Rgba{0, 1, 0, 1});
    Image frame = Draw(TopDown(), lighting, queue);
    EXPECT_TRUE(Near(frame.At(Width() / 2, Height() / 2), 1, 0, 1)) << "10 units away is past the fog's end";
}

} // namespace
