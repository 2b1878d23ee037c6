/*
 * Builds canvases from game objects, runs whole engine frames and checks the picture or the effect
 * of scripted input. The three fixtures stack: the first makes canvases and widgets, the second
 * adds pointer routing and clicks, the third a complete joystick. Input is queued first and takes
 * effect as later calls to Frame run. Two pixel systems meet here: UI rectangles and pointers
 * count y from the bottom, while captured images count rows from the top, so a test converts with
 * the screen height.
 */
#include "tests/support/RenderedScene.h"

#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Quat.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPointerRouter.h"

using namespace Platform;
using PlatformTest::DumpIfAsked;
using PlatformTest::Near;

namespace
{

class UiRendererTest : public PlatformTest::RenderedScene
{
protected:
    // A canvas scaled from the game's 720 x 1280 reference: 0.25 pixels per unit on this screen.
    UI::Canvas& MakeCanvas(const std::string& name, int sortOrder)
    {
        GameObject& o = GameObject::Create(name);
        UI::Canvas& canvas = o.AddComponent<UI::Canvas>();
        canvas.SetSortingOrder(sortOrder);
        UI::CanvasScaler& scaler = o.AddComponent<UI::CanvasScaler>();
        scaler.SetUiScaleMode(UI::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({720, 1280});
        o.AddComponent<UI::GraphicRaycaster>();
        return canvas;
    }

    // Makes a child object with a rectangle and one widget of type G, which it returns. The size
    // is in canvas units, so 400 becomes 100 pixels at this screen's scale.
    template <class G>
    G& Make(const std::string& name, GameObject& parent, Vec2 size, Vec2 position = {}, bool stretch = false)
    {
        GameObject& o = GameObject::Create(name);
        o.GetTransform().SetParent(&parent.GetTransform());
        UI::RectTransform& r = o.AddComponent<UI::RectTransform>();
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(position);
        // Stretching comes last, after size and position, so that the rectangle ends up filling
        // its parent; callers that stretch pass an empty size.
        if (stretch)
            r.StretchToParent();
        return o.AddComponent<G>();
    }

    // Counts the pixels of a colour within Near's tolerance; alpha is not compared.
    static int CountNear(const Platform::Image& frame, Rgba c)
    {
        int n = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                n += Near(frame.At(x, y), c.r, c.g, c.b);
        return n;
    }
};

TEST_F(UiRendererTest, AFullyCoveredFaderGivesAnAllWhiteFrame)
{
    // A busy scene under it: a camera with coloured geometry and a HUD canvas.
    MakeCamera();
    MakeMesh("Box", "Cube", {0, 0, 0}, {1, 0, 0, 1}, MaterialKind::Unlit, {3, 3, 3});
    UI::Canvas& hud = MakeCanvas("Canvas", 0);
    Make<UI::Image>("Panel", hud.GetGameObject(), {400, 400}).SetColor({0, 0, 1, 1});
    // Sort order 100 puts the fader above the HUD's 0; its colour is opaque white, so one pixel of
    // another colour means a gap at an edge or something drawn over it.
    UI::Canvas& system = MakeCanvas("SystemCanvas", 100);
    UI::Image& fade = Make<UI::Image>("Fade", system.GetGameObject(), {}, {}, true);
    fade.SetColor(Rgba::White());

    Platform::Image frame = Frame();
    DumpIfAsked("ui-fader-white", frame);
    EXPECT_EQ(CountNear(frame, Rgba::White()), WIDTH * HEIGHT);

    // Half faded: the scene shows through, brightened.
    fade.SetColor({1, 1, 1, 0.5f});
    frame = Frame();
    Rgba centre = frame.At(WIDTH / 2, HEIGHT / 2);
    EXPECT_NEAR(centre.b, 0.5f + 0.5f * 1.0f, 0.05f) << "the blue HUD panel under half white";
    // Red is 0 in the blue panel, so half white over it gives 0.5 x 0 + 0.5 x 1 = 0.5. Blue stays
    // at 1, and the two together prove a blend rather than plain white.
    EXPECT_NEAR(centre.r, 0.5f, 0.05f);
}

TEST_F(UiRendererTest, CanvasesDrawInSortOrderWhateverTheirCreationOrder)
{
    // The canvas that should win is made first, so drawing in creation order would leave red on
    // top.
    UI::Canvas& top = MakeCanvas("Top", 10);
    Make<UI::Image>("Green", top.GetGameObject(), {}, {}, true).SetColor({0, 1, 0, 1});
    UI::Canvas& bottom = MakeCanvas("Bottom", 0);
    Make<UI::Image>("Red", bottom.GetGameObject(), {}, {}, true).SetColor({1, 0, 0, 1});
    EXPECT_TRUE(Near(Frame().At(WIDTH / 2, HEIGHT / 2), 0, 1, 0));
    // Changing the order of a live canvas must show in the next frame, and a negative order must
    // sort below 0.
    top.SetSortingOrder(-5);
    EXPECT_TRUE(Near(Frame().At(WIDTH / 2, HEIGHT / 2), 1, 0, 0));
}

TEST_F(UiRendererTest, ImagesAreScaledByTheCanvasScalerAndPlacedByTheirRectangles)
{
    UI::Canvas& canvas = MakeCanvas("Canvas", 0);
    // 360 x 320 reference units at the top-left corner: 90 x 80 pixels on a 180 x 320 screen.
    GameObject& o = GameObject::Create("Corner");
    o.GetTransform().SetParent(&canvas.GetTransform());
    UI::RectTransform& r = o.AddComponent<UI::RectTransform>();
    // Anchors and pivot all at (0, 1), the top-left with y upwards, pin that corner of the
    // rectangle to the same corner of the canvas.
    r.SetAnchorMin({0, 1});
    r.SetAnchorMax({0, 1});
    r.SetPivot({0, 1});
    r.SetSizeDelta({360, 320});
    o.AddComponent<UI::Image>().SetColor({1, 1, 0, 1});
    Platform::Image frame = Frame();
    EXPECT_TRUE(Near(frame.At(2, 2), 1, 1, 0));
    // The samples sit about three pixels either side of the right edge at 90 and the bottom edge
    // at 80; the exact count below then rules out a shift or a size that is off by one.
    EXPECT_TRUE(Near(frame.At(87, 77), 1, 1, 0));
    EXPECT_FALSE(Near(frame.At(93, 40), 1, 1, 0));
    EXPECT_FALSE(Near(frame.At(40, 83), 1, 1, 0));
    EXPECT_EQ(CountNear(frame, {1, 1, 0, 1}), 90 * 80);
}

TEST_F(UiRendererTest, CanvasGroupsFadeWhatIsBelowThem)
{
    UI::Canvas& canvas = MakeCanvas("Canvas", 0);
    UI::Image& panel = Make<UI::Image>("Panel", canvas.GetGameObject(), {}, {}, true);
    panel.SetColor({1, 1, 1, 1});
    UI::CanvasGroup& group = panel.GetGameObject().AddComponent<UI::CanvasGroup>();
    // The group sits on the image's own object, so its alpha has to reach that object too and not
    // just its children.
    group.SetAlpha(0.0f);
    EXPECT_TRUE(Near(Frame().At(WIDTH / 2, HEIGHT / 2), 0.1f, 0.1f, 0.12f)) << "nothing but the empty clear";
    group.SetAlpha(1.0f);
    EXPECT_TRUE(Near(Frame().At(WIDTH / 2, HEIGHT / 2), 1, 1, 1));
}

TEST_F(UiRendererTest, TextsShowInLatinAndJapanese)
{
    if (!Font::Default())
        GTEST_SKIP() << "the game font is not installed";
    UI::Canvas& canvas = MakeCanvas("Canvas", 0);
    UI::Text& text = Make<UI::Text>("Label", canvas.GetGameObject(), {700, 300});
    text.SetFontSize(120);
    text.SetAlignment(UI::TextAnchor::MiddleCenter);
    text.SetColor(Rgba::White());
    for (const char* words : {"READY", "ランキング"})
    {
        SCOPED_TRACE(words);
        text.SetText(words);
        Platform::Image frame = Frame();
        // The first byte tells the two words apart for the file name: the Japanese one starts with
        // a UTF-8 lead byte, not with R.
        DumpIfAsked(std::string("ui-text-") + (words[0] == 'R' ? "latin" : "japanese"), frame);
        int lit = 0, outside = 0;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
            {
                // The limit of 0.6 leaves out the dim pixels of smoothed glyph edges; the empty
                // background is near 0.1.
                bool white = frame.At(x, y).r > 0.6f;
                // The text's box: 175 x 75 pixels around the centre.
                bool in = std::abs(x - WIDTH / 2) <= 88 && std::abs(y - HEIGHT / 2) <= 38;
                (in ? lit : outside) += white;
            }
        EXPECT_GT(lit, 200);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(UiRendererTest, AnOutlinedTextGetsADarkRimThatReadsOnWhite)
{
    if (!Font::Default())
        GTEST_SKIP() << "the game font is not installed";
    UI::Canvas& canvas = MakeCanvas("Canvas", 0);
    Make<UI::Image>("Ground", canvas.GetGameObject(), {}, {}, true).SetColor(Rgba::White());
    UI::Text& text = Make<UI::Text>("Count", canvas.GetGameObject(), {700, 300});
    text.SetFontSize(160);
    text.SetAlignment(UI::TextAnchor::MiddleCenter);
    text.SetColor(Rgba::White());
    text.SetText("3 GO");
    // Renders a new frame on each call, so the same lambda measures the text before and after the
    // outline is switched on.
    auto darkPixels = [&]
    {
        Platform::Image frame = Frame();
        int dark = 0;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
                dark += frame.At(x, y).r < 0.35f;
        return dark;
    };
    EXPECT_EQ(darkPixels(), 0) << "white on white without a rim is invisible";
    text.SetOutline(true);
    EXPECT_GT(darkPixels(), 60) << "the rim draws the glyphs' shape in dark";
}

TEST_F(UiRendererTest, AnImageTurnsAboutItsPivotWithItsObjectsRotation)
{
    UI::Canvas& canvas = MakeCanvas("Canvas", 0);
    // 320 units square: 80 x 80 pixels at the centre, an arrow pointing up.
    UI::Image& arrow = Make<UI::Image>("Arrow", canvas.GetGameObject(), {320, 320});
    arrow.SetSprite("Builtin/Arrow");
    arrow.SetColor({0, 1, 0, 1});
    // Read once, while the arrow is still upright, so both cases probe the same places of the
    // unturned box.
    const RectF r = arrow.GetRectTransform().ScreenRect();
    // Pixels at fractions of the image's box, measured from its top-left corner.
    auto covered = [&](const Platform::Image& frame, float fx, float fy)
    {
        const int x = static_cast<int>(r.x + fx * r.width);
        // The rectangle counts y from the bottom, so its top row in the image is HEIGHT - YMax.
        // For a box from 120 to 200 on a 320 high screen, fy = 0.2 gives 320 - 200 + 16 = 136.
        const int y = static_cast<int>(static_cast<float>(HEIGHT) - r.YMax() + fy * r.height);
        return Near(frame.At(x, y), 0, 1, 0);
    };
    struct Case
    {
        float degrees;
        bool apexUp, apexLeft, baseRight;
    };
    // Upright the apex is at the top and the base along the bottom; a quarter turn
    // counter-clockwise points it left, with the base along the right side.
    for (const Case& c : {Case{0, true, false, false}, Case{90, false, true, true}})
    {
        SCOPED_TRACE(c.degrees);
        arrow.GetTransform().SetLocalRotation(Quat::Euler(0, 0, c.degrees));
        Platform::Image frame = Frame();
        // Each probe is covered in just one of the two poses: near the top for the upright apex,
        // near the left for the turned apex, and the upper right corner, which only the turned
        // base reaches.
        EXPECT_EQ(covered(frame, 0.5f, 0.2f), c.apexUp);
        EXPECT_EQ(covered(frame, 0.2f, 0.5f), c.apexLeft);
        EXPECT_EQ(covered(frame, 0.85f, 0.15f), c.baseRight);
    }
}

// The ranking panel's button: a click at its centre operates it, a click beside it does not.
class ButtonHitTest : public UiRendererTest
{
protected:
    // The engine may be unset after the base SetUp, so it is tested before the router is asked
    // for.
    void SetUp() override
    {
        UiRendererTest::SetUp();
        // The frame as a window session assembles it: pointers reach the UI.
        if (m_engine)
            (*m_engine)->GetSystem<UiPointerRouter>();
    }

    // Queues a press and a release at the same place and runs two frames, one for each, so the
    // press is seen held before it ends. Pixels count from the bottom-left, like ScreenRect.
    void Click(Vec2 pixels)
    {
        ScriptedInput& input = (*m_engine)->GetSystem<InputSystem>().UseScripted();
        ScriptedFrame down;
        down.mouseHeld[0] = true;
        down.mousePosition = pixels;
        input.PushFrame(down);
        ScriptedFrame up;
        up.mousePosition = pixels;
        input.PushFrame(up);
        Frame();
        Frame();
    }
};

TEST_F(ButtonHitTest, AClickAtTheButtonsCentreOperatesItAndOneOutsideDoesNot)
{
    UI::Canvas& canvas = MakeCanvas("Canvas", 0);
    UI::Image& face = Make<UI::Image>("Reload", canvas.GetGameObject(), {300, 120}, {0, -400});
    UI::Button& button = face.GetGameObject().AddComponent<UI::Button>();
    int presses = 0;
    button.onClick().AddListener([&] { ++presses; });
    Frame();

    RectF r = face.GetRectTransform().ScreenRect();
    Click({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    EXPECT_EQ(presses, 1);
    // At a quarter pixel per unit the button is 75 x 30 pixels around (90, 60). These clicks land
    // 10 pixels above its top edge and 10 pixels left of its side, so presses must stay at 1.
    Click({r.x + r.width * 0.5f, r.YMax() + 10.0f});
    Click({r.x - 10.0f, r.y + r.height * 0.5f});
    EXPECT_EQ(presses, 1);

    // Hidden under the fader, the button cannot be reached.
    UI::Canvas& system = MakeCanvas("SystemCanvas", 100);
    // No listener is needed on the fader: a full-screen image on a canvas of higher order is
    // enough to take the click that worked before.
    Make<UI::Image>("Fade", system.GetGameObject(), {}, {}, true);
    Click({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    EXPECT_EQ(presses, 1);
}

TEST_F(ButtonHitTest, AFingerTapOperatesTheButtonToo)
{
    UI::Canvas& canvas = MakeCanvas("Canvas", 0);
    UI::Image& face = Make<UI::Image>("Reload", canvas.GetGameObject(), {300, 120});
    UI::Button& button = face.GetGameObject().AddComponent<UI::Button>();
    int presses = 0;
    button.onClick().AddListener([&] { ++presses; });
    Frame();
    RectF r = face.GetRectTransform().ScreenRect();
    Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    ScriptedInput& input = (*m_engine)->GetSystem<InputSystem>().UseScripted();
    // One touch goes through three frames, and the id 3 has to stay the same for them to count as
    // one finger.
    input.PushTouches({Touch{3, TouchPhase::Began, centre}});
    input.PushTouches({Touch{3, TouchPhase::Stationary, centre}});
    input.PushTouches({Touch{3, TouchPhase::Ended, centre}});
    // These two frames use up Began and Stationary; the press may come only from the third, with
    // Ended.
    Frame();
    Frame();
    EXPECT_EQ(presses, 0) << "not before the finger lifts";
    Frame();
    EXPECT_EQ(presses, 1);
}

// The floating joystick: drawn where the pointer went down, steered by the
// drag, hidden again on release; the keys steer it in a desktop window.
class JoystickTest : public ButtonHitTest
{
protected:
    // Builds the stick as three nested objects: a full-screen area that takes the pointer, the
    // white base inside it and the red knob inside the base. A skip in the base SetUp returns only
    // from that function, so it is checked here before the engine is used.
    void SetUp() override
    {
        ButtonHitTest::SetUp();
        if (IsSkipped())
            return;
        UI::Canvas& canvas = MakeCanvas("Canvas", 0);
        UI::Image& area = Make<UI::Image>("Joystick", canvas.GetGameObject(), {}, {}, true);
        // Zero alpha keeps the area itself out of the picture, so the white pixels the tests count
        // come from the base alone.
        area.SetColor({0, 0, 0, 0});
        // At a quarter pixel per unit the base is 60 pixels across and the knob 25, so their radii
        // are 30 and 12.5; the offsets probed in the tests follow from these.
        UI::Image& base = Make<UI::Image>("Background", area.GetGameObject(), {240, 240});
        base.SetSprite("Builtin/Circle");
        base.SetColor({1, 1, 1, 1});
        UI::Image& knob = Make<UI::Image>("Handle", base.GetGameObject(), {100, 100});
        knob.SetSprite("Builtin/Circle");
        knob.SetColor({1, 0, 0, 1});
        m_base = &base.GetRectTransform();
        m_stick = &area.GetGameObject().AddComponent<UI::Joystick>();
        // The stick moves and hides these two rectangles itself, so it must have them before the
        // first frame runs.
        m_stick->SetParts(&base.GetRectTransform(), &knob.GetRectTransform());
        Frame();
    }
    // Only queues the input; the caller runs Frame to make it count.
    void Push(Vec2 pixels, bool held)
    {
        ScriptedFrame f;
        f.mousePosition = pixels;
        f.mouseHeld[0] = held;
        (*m_engine)->GetSystem<InputSystem>().UseScripted().PushFrame(f);
    }
    UI::RectTransform* m_base = nullptr;
    // The game object holds the component; this is a plain pointer for the tests to read from,
    // null until SetUp has finished building.
    UI::Joystick* m_stick = nullptr;
};

TEST_F(JoystickTest, TheBaseAndKnobShowWhereTheMouseWentDownAndHideOnRelease)
{
    const Vec2 down{60, 100}; // pixels from the bottom-left
    Platform::Image idle = Frame();
    EXPECT_EQ(CountNear(idle, {1, 1, 1, 1}), 0) << "hidden until a pointer goes down";

    Push(down, true);
    Platform::Image pressed = Frame();
    DumpIfAsked("ui-joystick-down", pressed);
    // The knob sits on the base's centre, both at the pointer (y counted from the top in the image).
    EXPECT_TRUE(Near(pressed.At(60, HEIGHT - 100), 1, 0, 0));
    // 22 pixels from the centre is past the knob's 12.5 and within the base's 30, so white must
    // show.
    EXPECT_TRUE(Near(pressed.At(60 + 22, HEIGHT - 100), 1, 1, 1)) << "the base's ring around the knob";
    EXPECT_EQ(m_stick->Direction(), (Vec2{0, 0}));

    Push(down + Vec2{60, 0}, true);
    Platform::Image dragged = Frame();
    // The pointer has moved 60 pixels, twice the base's radius, and the deflection still reads 1:
    // it is held at full.
    EXPECT_FLOAT_EQ(m_stick->Horizontal(), 1.0f) << "a drag of the base's radius is a full deflection";
    // A knob held at the rim has its centre about 30 pixels out, so it covers the pixel at 29,
    // which it did not reach at rest.
    EXPECT_TRUE(Near(dragged.At(60 + 29, HEIGHT - 100), 1, 0, 0)) << "the knob follows within the base";

    // The release happens at the dragged place, so the zero direction comes from letting go and
    // not from the pointer returning to where it started.
    Push(down + Vec2{60, 0}, false);
    Platform::Image released = Frame();
    EXPECT_EQ(m_stick->Direction(), (Vec2{0, 0}));
    EXPECT_EQ(CountNear(released, {1, 1, 1, 1}), 0) << "hidden again";
}

TEST_F(JoystickTest, ArrowKeysSteerTheJoystickInADesktopWindowOnly)
{
    // Only the axis is set and no button is held, so a deflection can come from the keys alone.
    ScriptedFrame keys;
    keys.horizontal = -1.0f;
    (*m_engine)->GetSystem<InputSystem>().UseScripted().PushFrame(keys);
    Frame();
    EXPECT_EQ(m_stick->Direction(), (Vec2{0, 0})) << "scripted axes leave the stick alone by default";

    (*m_engine)->GetSystem<UiPointerRouter>().SetKeyboardDrivesJoystick(true);
    (*m_engine)->GetSystem<InputSystem>().UseScripted().PushFrame(keys);
    // The first push was used up by the frame before the switch, so the same keys are queued again
    // for this one.
    Frame();
    EXPECT_FLOAT_EQ(m_stick->Horizontal(), -1.0f);
    Frame(); // keys released
    EXPECT_EQ(m_stick->Direction(), (Vec2{0, 0}));
    // Steering by keys must not leave the stick marked as steered from code once the keys are up.
    EXPECT_FALSE(m_stick->IsSteeredFromCode());
}

} // namespace
