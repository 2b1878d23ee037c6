/*
 * Tests hit testing, events and the interactive widgets by sending pointer events through
 * EventSystem to a small scene. Pointer positions are screen pixels on a screen 1080 wide, while
 * sizes and anchored positions are canvas units of 1.5 pixels, so many expected values are a pixel
 * distance divided by 1.5. A press picks its target by raycast, and later moves and the release
 * are matched to it by pointer id. Scrolling and springing back also need engine frames to pass.
 */
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEvent.h"
#include "tests/support/UiTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Platform;
using namespace Platform::UI;

TEST(GraphicRaycaster, FindsTheTopmostRaycastTargetBySortOrderThenDrawingOrder)
{
    TestSupport::UiTestScene ui;
    Image& back = ui.MakeImage("Back", ui.Root(), {400, 400});
    Image& front = ui.MakeImage("Front", ui.Root(), {200, 200});
    Text& label = [&]() -> Text&
    {
        auto& r = ui.MakeRect("Label", front.GetGameObject(), {100, 100});
        return r.GetGameObject().AddComponent<Text>();
    }();
    // The middle of the screen, where images made without an offset are centred.
    Vec2 centre{540, 960};

    // Hits come topmost first: a child is drawn over its parent and a later sibling over an
    // earlier one, which gives Label, Front, Back.
    auto hits = GraphicRaycaster::RaycastAll(centre);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], &label);
    EXPECT_EQ(hits[1], &front);
    EXPECT_EQ(hits[2], &back);

    label.SetRaycastTarget(false);
    front.SetEnabled(false);
    EXPECT_EQ(EventSystem::HitTest(centre), &back);
    // With the label and Front already out, this takes away the last candidate, so the test finds
    // nothing.
    back.GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_EQ(EventSystem::HitTest(centre), nullptr);

    // Sort order 100 puts this canvas above the main one, whatever the order inside each.
    Canvas& overlay = ui.MakeCanvas("Overlay", 100);
    Image& cover = ui.MakeImage("Cover", overlay.GetGameObject(), {10, 10});
    cover.GetRectTransform().StretchToParent();
    // Front is a candidate again but still lies beneath the overlay.
    front.SetEnabled(true);
    EXPECT_EQ(EventSystem::HitTest(centre), &cover);
    EXPECT_EQ(EventSystem::HitTest({1, 1}), &cover);
    cover.GetGameObject().SetActive(false);
    EXPECT_EQ(EventSystem::HitTest(centre), &front);
    // Front covers only 300 by 300 pixels around the centre and Back is still ignored, so the
    // corner is empty.
    EXPECT_EQ(EventSystem::HitTest({1, 1}), nullptr);
}

TEST(UiEvent, ListenersChangedDuringAnInvokeApplyFromTheNextOne)
{
    UiEvent<int> e;
    std::vector<int> calls;
    // The first listener needs the id of one added after it, so it captures this variable by
    // reference and the id is filled in below.
    uint64_t second = 0;
    e.AddListener(
        [&](int v)
        {
            calls.push_back(v);
            e.RemoveListener(second);
        });
    second = e.AddListener([&](int v) { calls.push_back(v * 10); });
    e.Invoke(1);
    e.Invoke(2);
    // Invoke(1) still reaches the second listener, giving 1 and 10, although the first removed it
    // a moment earlier. Invoke(2) reaches the first alone, and removing the same id again has no
    // effect on the calls.
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 2}));
}

TEST(Button, ClicksOnReleaseOverItselfAndNotAfterADragAway)
{
    TestSupport::UiTestScene ui;
    Image& image = ui.MakeImage("Next", ui.Root(), {200, 100});
    Button& button = image.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });
    Vec2 centre{540, 960};

    EXPECT_TRUE(EventSystem::PointerDown(0, centre));
    EXPECT_TRUE(button.IsPressed());
    // Three pixels are too few to count as a drag, so the release still clicks.
    EventSystem::PointerMove(0, centre + Vec2{3, 0});
    EventSystem::PointerUp(0, centre + Vec2{3, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsPressed());

    EventSystem::PointerDown(0, centre);
    // The button spans 300 by 150 pixels around the centre, so this point is well outside it.
    EventSystem::PointerMove(0, {10, 10});
    EventSystem::PointerUp(0, {10, 10});
    EXPECT_EQ(clicks, 1);

    EXPECT_FALSE(EventSystem::PointerDown(1, {10, 10})); // no UI there
    // The release is over the button, but this pointer's press was not, so there is no click.
    EventSystem::PointerUp(1, centre);
    EXPECT_EQ(clicks, 1);
}

TEST(Button, PressFromCodeHonoursInteractableAndCanvasGroups)
{
    TestSupport::UiTestScene ui;
    Image& image = ui.MakeImage("Retry", ui.Root(), {200, 100});
    Button& button = image.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });
    EXPECT_TRUE(button.Press());
    button.SetInteractable(false);
    EXPECT_FALSE(button.Press());
    button.SetInteractable(true);
    // The group sits on the root, so it reaches the button through its ancestors; the button's own
    // flag stays true.
    CanvasGroup& group = ui.Root().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    EventSystem::PointerDown(0, {540, 960});
    EventSystem::PointerUp(0, {540, 960});
    EXPECT_FALSE(button.Press());
    // Only the first Press counted; neither the later calls nor the pointer click got through.
    EXPECT_EQ(clicks, 1);
}

TEST(Toggle, AClickFlipsItNotifiesOnChangesOnlyAndShowsItsCheckWhileOn)
{
    TestSupport::UiTestScene ui;
    Image& box = ui.MakeImage("Toggle", ui.Root(), {100, 100});
    Image& check = ui.MakeImage("Check", box.GetGameObject(), {80, 80});
    // The check lies over the box and would otherwise be the topmost hit.
    check.SetRaycastTarget(false);
    Toggle& toggle = box.GetGameObject().AddComponent<Toggle>();
    toggle.SetCheckGraphic(&check);
    std::vector<bool> values;
    toggle.onValueChanged().AddListener([&](bool v) { values.push_back(v); });

    EventSystem::PointerDown(0, {540, 960});
    EventSystem::PointerUp(0, {540, 960});
    // A toggle starts on, so the first click turns it off.
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check.Enabled());
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    // The click gives false and SetIsOn(true) gives true. Setting the value it already has, or
    // using SetIsOnWithoutNotify, adds nothing, yet the check graphic follows in both cases.
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
    EXPECT_FALSE(check.Enabled());
}

namespace
{
// A scroll view that records its drag hooks, as a derived view would use them.
class RecordingScroll : public ScrollRect
{
public:
    void OnBeginDrag(PointerEventData& e) override
    {
        // The base class runs first, so the scroll view's own drag state is already updated when
        // the event is recorded.
        ScrollRect::OnBeginDrag(e);
        events.push_back("begin");
    }
    void OnEndDrag(PointerEventData& e) override
    {
        ScrollRect::OnEndDrag(e);
        events.push_back("end");
    }
    std::vector<std::string> events;
};

// A view 400 units wide over content 800 wide, scrolling sideways only. The members refer to each
// other and are built in declaration order, so ui, view, content and scroll must stay in that
// order.
struct ScrollFixture
{
    TestSupport::UiTestScene ui;
    Image& view = ui.MakeImage("View", ui.Root(), {400, 300});
    RectTransform& content = ui.MakeRect("Content", view.GetGameObject(), {800, 300});
    RecordingScroll& scroll = view.GetGameObject().AddComponent<RecordingScroll>();
    ScrollFixture()
    {
        // Pivot and anchors on the left edge make an anchored x of 0 mean that the content's left
        // edge meets the view's. It can then scroll to -400 before its right edge comes into view.
        content.SetPivot({0, 0.5f});
        content.SetAnchorMin({0, 0.5f});
        content.SetAnchorMax({0, 0.5f});
        scroll.SetContent(&content);
        scroll.SetVertical(false);
        ui.engine.Frame();
    }
};
} // namespace

TEST(ScrollRect, DraggingMovesTheContentAlongItsAxisAndCallsTheHooks)
{
    ScrollFixture f;
    Vec2 start{540, 960};
    EventSystem::PointerDown(0, start);
    EventSystem::PointerMove(0, start + Vec2{-15, 0});   // past the threshold: drag begins
    EventSystem::PointerMove(0, start + Vec2{-150, 90}); // vertical movement is ignored
    EXPECT_TRUE(f.scroll.IsDragging());
    // The content follows the pointer from where the drag began: 135 px = 90 canvas units.
    EXPECT_EQ(f.content.AnchoredPosition(), Vec2(-90, 0));
    EventSystem::PointerUp(0, start + Vec2{-150, 90});
    EXPECT_EQ(f.scroll.events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_FALSE(f.scroll.IsDragging());
}

TEST(ScrollRect, AContentPulledPastTheEdgeResistsAndSpringsBack)
{
    ScrollFixture f;
    // Without inertia, only the spring moves the content after the release.
    f.scroll.SetInertia(false);
    Vec2 start{540, 960};
    EventSystem::PointerDown(0, start);
    EventSystem::PointerMove(0, start + Vec2{15, 0});
    EventSystem::PointerMove(0, start + Vec2{300, 0}); // 200 units to the right of the first position
    float pulled = f.content.AnchoredPosition().x;
    EXPECT_GT(pulled, 0.0f);
    EXPECT_LT(pulled, 200.0f);
    EventSystem::PointerUp(0, start + Vec2{300, 0});
    // Sixty frames are one second, by which time the content must be back within half a unit of
    // its edge.
    f.ui.engine.Frames(60);
    EXPECT_NEAR(f.content.AnchoredPosition().x, 0.0f, 0.5f);
}

TEST(ScrollRect, WithInertiaTheContentCoastsAfterAFastDragAndSlowsDown)
{
    ScrollFixture f;
    Vec2 p{700, 960};
    EventSystem::PointerDown(0, p);
    for (int i = 0; i < 5; ++i)
    {
        // Each step is 30 pixels, or 20 units, followed by a frame so that the drag takes time and
        // has a speed. The whole drag covers at most 100 of the 400 units of travel, which leaves
        // room to coast before an edge.
        p.x -= 30;
        EventSystem::PointerMove(0, p);
        f.ui.engine.Frame();
    }
    EventSystem::PointerUp(0, p);
    float released = f.content.AnchoredPosition().x;
    float speed = f.scroll.Velocity().x;
    EXPECT_LT(speed, 0.0f);
    f.ui.engine.Frames(5);
    EXPECT_LT(f.content.AnchoredPosition().x, released);
    EXPECT_GT(f.scroll.Velocity().x, speed); // decelerating (less negative)
}

namespace
{
// The touch area fills the screen and is fully transparent, yet it still receives the pointer. The
// base is 200 units wide, so its radius is 100 units or 150 pixels.
struct JoystickFixture
{
    TestSupport::UiTestScene ui;
    Image& area = ui.MakeImage("Joystick", ui.Root(), {});
    RectTransform& base = ui.MakeRect("Background", area.GetGameObject(), {200, 200});
    RectTransform& knob = ui.MakeRect("Handle", base.GetGameObject(), {100, 100});
    Joystick& stick = area.GetGameObject().AddComponent<Joystick>();
    JoystickFixture()
    {
        area.GetRectTransform().StretchToParent();
        area.SetColor({0, 0, 0, 0});
        stick.SetParts(&base, &knob);
        ui.engine.Frame();
    }
};
} // namespace

TEST(Joystick, TheBaseAppearsWhereTheFingerWentDownAndTheAxesFollowTheFinger)
{
    JoystickFixture f;
    // The base stays hidden until a finger or code uses the stick.
    EXPECT_FALSE(f.base.GetGameObject().ActiveSelf());
    Vec2 down{300, 500};
    EventSystem::PointerDown(3, down);
    EXPECT_TRUE(f.base.GetGameObject().ActiveSelf());
    RectF r = f.base.ScreenRect();
    EXPECT_NEAR(r.x + r.width / 2, down.x, 1e-3f);
    EXPECT_NEAR(r.y + r.height / 2, down.y, 1e-3f);
    // The base is centred under the finger, so a press alone steers nowhere.
    EXPECT_EQ(f.stick.Direction(), Vec2(0, 0));

    float radius = 150; // 100 canvas units × 1.5
    EventSystem::PointerMove(3, down + Vec2{radius, 0});
    EXPECT_FLOAT_EQ(f.stick.Horizontal(), 1.0f);
    EXPECT_FLOAT_EQ(f.stick.Vertical(), 0.0f);
    // The knob moves in canvas units: 150 pixels of drag are 100 units, exactly the rim.
    EXPECT_EQ(f.knob.AnchoredPosition(), Vec2(100, 0));
    EventSystem::PointerMove(3, down + Vec2{0, radius / 2});
    EXPECT_FLOAT_EQ(f.stick.Vertical(), 0.5f);
    // The drag is five radii long, so it is cut to length 1 with its direction kept: -3/5 and
    // -4/5.
    EventSystem::PointerMove(3, down + Vec2{-3 * radius, -4 * radius});
    EXPECT_NEAR(f.stick.Horizontal(), -0.6f, 1e-5f);
    EXPECT_NEAR(f.stick.Vertical(), -0.8f, 1e-5f);

    EventSystem::PointerUp(3, down);
    EXPECT_EQ(f.stick.Direction(), Vec2(0, 0));
    EXPECT_FALSE(f.base.GetGameObject().ActiveSelf());
}

TEST(Joystick, AReachSetAsAShareOfTheScreenGivesFullSpeedWithinAThumbDrag)
{
    JoystickFixture f;
    // The reach is the drag that gives a full axis, measured as a share of the screen's width
    // instead of the base's radius.
    f.stick.SetReach(0.125f); // 135 of the screen's 1080 pixels, against the base's 150
    const Vec2 down{540, 960};
    EventSystem::PointerDown(0, down);
    struct Case
    {
        Vec2 drag;
        Vec2 axes;
        Vec2 knob; ///< canvas units: under the finger, and no further than the rim
    };
    // Half the reach, 67.5 of 135 pixels, gives half an axis and a knob at 45 units. A drag of 300
    // pixels is cut to the reach, so the knob stays at 90 units.
    const Case cases[] = {
        {{135, 0}, {1, 0}, {90, 0}},
        {{0, -67.5f}, {0, -0.5f}, {0, -45}},
        {{-300, 0}, {-1, 0}, {-90, 0}},
    };
    for (const Case& c : cases)
    {
        EventSystem::PointerMove(0, down + c.drag);
        EXPECT_NEAR(f.stick.Horizontal(), c.axes.x, 1e-5f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(f.stick.Vertical(), c.axes.y, 1e-5f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(f.knob.AnchoredPosition().x, c.knob.x, 1e-3f);
        EXPECT_NEAR(f.knob.AnchoredPosition().y, c.knob.y, 1e-3f);
    }

    f.stick.SetReach(0.5f); // beyond the base: the knob stops at the rim
    // Half of 1080 is 540 pixels, so the axis is just full, while the knob would need 360 units to
    // stay under the finger.
    EventSystem::PointerMove(0, down + Vec2{540, 0});
    EXPECT_FLOAT_EQ(f.stick.Horizontal(), 1.0f);
    EXPECT_NEAR(f.knob.AnchoredPosition().x, 100.0f, 1e-3f);
}

TEST(Joystick, TheDeadZoneAndSnappingShapeTheAxes)
{
    JoystickFixture f;
    f.stick.SetDeadZone(0.2f);
    Vec2 down{540, 960};
    EventSystem::PointerDown(0, down);
    // 20 / 150 is about 0.13, below the dead zone of 0.2, so both axes stay at zero.
    EventSystem::PointerMove(0, down + Vec2{20, 0}); // 0.13 of the radius
    EXPECT_EQ(f.stick.Direction(), Vec2(0, 0));
    f.stick.SetSnap(true, true);
    EventSystem::PointerMove(0, down + Vec2{60, 10}); // mostly right
    // Snapping drops the small vertical part instead of rounding each axis up on its own.
    EXPECT_EQ(f.stick.Direction(), Vec2(1, 0));
    EventSystem::PointerMove(0, down + Vec2{-50, 50}); // diagonal
    // A diagonal sets both axes to full, so a snapped direction can be longer than 1.
    EXPECT_EQ(f.stick.Direction(), Vec2(-1, 1));
}

TEST(Joystick, TheAutopilotSteersUntilAFingerTakesOver)
{
    JoystickFixture f;
    f.stick.SetAxesFromCode(3, 4);
    EXPECT_TRUE(f.stick.IsSteeredFromCode());
    // Values from code are brought to length 1 like a long drag: (3, 4) has length 5, giving 0.6
    // and 0.8.
    EXPECT_NEAR(f.stick.Horizontal(), 0.6f, 1e-5f);
    EXPECT_NEAR(f.stick.Vertical(), 0.8f, 1e-5f);
    EXPECT_TRUE(f.base.GetGameObject().ActiveSelf());

    // Pressing is enough to take over: the direction drops to zero before the finger has moved.
    EventSystem::PointerDown(0, {540, 960});
    EXPECT_FALSE(f.stick.IsSteeredFromCode());
    f.stick.SetAxesFromCode(-1, 0); // ignored while a finger steers
    EXPECT_EQ(f.stick.Direction(), Vec2(0, 0));
    EventSystem::PointerUp(0, {540, 960});

    // Once the finger is up, code may steer again.
    f.stick.SetAxesFromCode(-1, 0);
    EXPECT_EQ(f.stick.Direction(), Vec2(-1, 0));
    f.stick.ReleaseFromCode();
    EXPECT_EQ(f.stick.Direction(), Vec2(0, 0));
    EXPECT_FALSE(f.base.GetGameObject().ActiveSelf());
}

TEST(Joystick, ASecondFingerDoesNotStealTheStick)
{
    JoystickFixture f;
    EventSystem::PointerDown(0, {300, 500});
    // 150 pixels to the right, a full axis, which the second finger must leave unchanged both
    // while moving and on its release.
    EventSystem::PointerMove(0, {450, 500});
    EventSystem::PointerDown(1, {900, 1500});
    EventSystem::PointerMove(1, {900, 1200});
    EXPECT_FLOAT_EQ(f.stick.Horizontal(), 1.0f);
    EventSystem::PointerUp(1, {900, 1200});
    EXPECT_FLOAT_EQ(f.stick.Horizontal(), 1.0f);
    EXPECT_EQ(f.stick.ActivePointer(), 0);
}

TEST(GraphicRaycaster, TheTreeWalkAgreesWithEachGraphicsOwnHitTest)
{
    // RaycastAll walks the object tree, while Graphic::Raycast answers for one graphic alone. The
    // two must agree at each grid point, so a change to the hit rules in one has to be made in the
    // other as well.
    TestSupport::UiTestScene ui;
    // Nesting, scaling, a plain grouping object without a rectangle, a nested
    // canvas and a group that blocks nothing, all over one area of the screen.
    Image& panel = ui.MakeImage("Panel", ui.Root(), {400, 300}, {-50, 40});
    // Uneven scaling stretches the panel and everything below it, so a walk that ignored an
    // ancestor's scale would disagree near the edges.
    panel.GetTransform().SetLocalScale({1.5f, 0.75f, 1});
    Image& child = ui.MakeImage("Child", panel.GetGameObject(), {120, 120}, {60, -30});
    Platform::GameObject& plain = Platform::GameObject::Create("Plain");
    plain.GetTransform().SetParent(&panel.GetTransform());
    Image& orphan = ui.MakeImage("Orphan", plain, {200, 80}, {20, 20});
    Platform::GameObject& nested = Platform::GameObject::Create("Nested");
    nested.GetTransform().SetParent(&ui.Root().GetTransform());
    nested.AddComponent<Canvas>();
    Image& inNested = ui.MakeImage("InNested", nested, {150, 500}, {100, 0});
    Image& hidden = ui.MakeImage("Hidden", child.GetGameObject(), {300, 300});
    // Hidden must be missed by both ways of testing, though it is larger than the child it belongs
    // to.
    hidden.GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    std::vector<Graphic*> all{&panel, &child, &orphan, &inNested, &hidden};
    std::vector<int> hitCounts(all.size(), 0);
    // The steps give 19 by 25 points, 475 in all, and each point is compared for all five
    // graphics.
    for (float x = 200; x <= 900; x += 37)
        for (float y = 500; y <= 1500; y += 41)
        {
            std::vector<Graphic*> hits = GraphicRaycaster::RaycastAll({x, y});
            for (Graphic* g : all)
            {
                bool walked = std::find(hits.begin(), hits.end(), g) != hits.end();
                hitCounts[static_cast<size_t>(std::find(all.begin(), all.end(), g) - all.begin())] += walked;
                EXPECT_EQ(walked, g->Raycast({x, y}))
                    << g->GetGameObject().Name() << " at " << x << ", " << y;
            }
        }
}
