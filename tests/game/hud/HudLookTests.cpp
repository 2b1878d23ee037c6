// The HUD's texts and effects as small pieces: names and captions with and
// without the localised table, the countdown that waits for the field, the
// ranking's ink, the win celebration and where an off-screen marker goes.
#include "app/services/LocalizeTextManager.h"
#include "game/hud/HudText.h"
#include "game/hud/UICountDownText.h"
#include "game/hud/UIMowerName.h"
#include "game/hud/UIOffscreenMarker.h"
#include "game/hud/UIReadableSize.h"
#include "game/hud/UIWinCelebration.h"
#include "game/round/GameManager.h"
#include "game/round/RankingManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/render/components/TextMesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/NpcTestWorld.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace Platform;
using Pellora::HudText;
using Pellora::UIOffscreenMarker;
using Pellora::UIWinCelebration;

namespace
{

// Each test gets its own engine and loads its objects from scene JSON. Nothing runs until the test
// asks for frames, so every frame count below starts from a freshly loaded scene.
class HudPieces : public ::testing::Test
{
protected:
    // The language is set through a static call and not through the engine member, so it is put
    // back here for the tests that follow.
    void TearDown() override { Application::SetLanguage(SystemLanguage::English); }
    void Load(const std::string& objects) { NpcTests::LoadObjects(objects); }
    TestSupport::TestEngine engine;
};

// Numbers 2 and 3 are rivals and 0 is the player. One label is a world TextMesh and two are UI
// texts, so both kinds of text component are covered. Two tests share these objects, one without
// the localised table and one with it.
const char* NAMED_LABELS = R"(
    { "name": "Label", "components": [ { "type": "Platform.TextMesh", "m_text": "?" },
                                      { "type": "Pellora.UIMowerName", "m_num": 2 } ] },
    { "name": "Canvas", "components": [ { "type": "Platform.UI.Canvas" } ], "children": [
        { "name": "Badge", "components": [ { "type": "Platform.UI.RectTransform" }, { "type": "Platform.UI.Text" },
                                          { "type": "Pellora.UIMowerName", "m_num": 3 } ] },
        { "name": "You", "components": [ { "type": "Platform.UI.RectTransform" }, { "type": "Platform.UI.Text" },
                                        { "type": "Pellora.UIMowerName", "m_num": 0 } ] } ] })";

// This one reads world texts and UiText reads canvas texts. Neither checks for null, so the object
// must exist, be active and carry the right component.
std::string WorldText(const char* name)
{
    return GameObject::Find(name)->GetComponent<TextMesh>()->Text();
}
std::string UiText(const char* path)
{
    return GameObject::Find(path)->GetComponent<UI::Text>()->GetText();
}

} // namespace

TEST(HudText, CaptionsPutTheLevelInEverySlotAndCountLevelsFromOne)
{
    EXPECT_EQ(HudText::Format("LEVEL {0}", 4), "LEVEL 4");
    // Every slot is filled, not just the first, and a minus sign passes through.
    EXPECT_EQ(HudText::Format("{0}/{0}", -2), "-2/-2");
    EXPECT_EQ(HudText::Format("no slot", 7), "no slot");
    // A slot without its closing brace is plain text and comes back unchanged.
    EXPECT_EQ(HudText::Format("{0", 7), "{0");
    // Stored levels start at 0 and shown ones at 1, so 3 reads as 4. INT_MAX is the exception:
    // adding one to it would be signed overflow, so it stays as it is.
    EXPECT_EQ(HudText::LevelOnScreen(0), 1);
    EXPECT_EQ(HudText::LevelOnScreen(3), 4);
    EXPECT_EQ(HudText::LevelOnScreen(INT_MAX), INT_MAX) << "no overflow at the largest level";
}

TEST_F(HudPieces, WithoutATableTheMowersKeepTheirBuiltInNames)
{
    Load(NAMED_LABELS);
    // No LocalizeTextManager was created here, so the names can only come from the code's own
    // fallback.
    engine.Frames(2);
    EXPECT_EQ(WorldText("Label"), "PL2");
    EXPECT_EQ(UiText("/Canvas/Badge"), "PL3");
    EXPECT_EQ(UiText("/Canvas/You"), "YOU");
    EXPECT_EQ(HudText::MowerName(7), "PL7") << "a number without a name key keeps its code";
}

TEST(HudNames, WithTheTableTheRivalsGetShortNamesInTheDevicesLanguage)
{
    const struct
    {
        SystemLanguage language;
        const char* second;
        const char* third;
    } cases[] = {{SystemLanguage::English, "Sunny", "Plum"},
                 {SystemLanguage::Japanese, "ヒナタ", "スミレ"},
                 {SystemLanguage::French, "Sunny", "Plum"}}; // other languages fall back to English
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.language));
        // An engine of its own per language: the text table is read once per run.
        TestSupport::TestEngine fresh;
        // The language and the table's manager are both in place before the labels load, and the
        // frames that follow give the labels time to take their names.
        Application::SetLanguage(c.language);
        BaseSystem::LocalizeTextManager::Create();
        NpcTests::LoadObjects(NAMED_LABELS);
        fresh.Frames(3);
        EXPECT_EQ(WorldText("Label"), c.second);
        EXPECT_EQ(UiText("/Canvas/Badge"), c.third);
        // The player's label reads the same in each of these languages; only the rivals' names
        // change.
        EXPECT_EQ(UiText("/Canvas/You"), "YOU");
    }
    // This test does not use the HudPieces fixture, so no TearDown resets the language for it.
    Application::SetLanguage(SystemLanguage::English);
}

TEST_F(HudPieces, AWaitingCountdownCountsFromTheFirstFrameAndHoldsItsLastSecondWhileTheFieldIsNotShown)
{
    const char* countdown = R"(
        { "name": "CountDownCanvas", "components": [ { "type": "Platform.UI.Canvas" } ], "children": [
            { "name": "Count", "components": [ { "type": "Platform.UI.RectTransform" }, { "type": "Platform.UI.Text" },
                { "type": "Pellora.UICountDownText", "m_text": ".", "m_count": 3, "m_lastText": "GO!",
                  "m_waitForField": true } ] } ] })";
    // A game flow controller without a field builder never shows the field.
    Load(std::string(R"({ "name": "GameManager", "components": [ { "type": "Pellora.GameManager" } ] },)") +
         countdown);
    auto* count = GameObject::Find("/CountDownCanvas/Count")->GetComponent<Pellora::UICountDownText>();
    // At 60 frames a second a count takes 60 frames and one more to step, so 62 frames are just
    // past the change from 3 to 2.
    engine.Frames(62);
    EXPECT_EQ(count->Count(), 2) << "the count runs while the field is covered";
    // Five more seconds would be ample for the two counts that remain, so a count still at 1 is
    // being held and has not merely run slow.
    engine.Frames(300);
    EXPECT_EQ(count->Count(), 1) << "no GO before the field is in view";
    // The held number stays at full size; a count that kept restarting would be caught popping up
    // from zero again.
    EXPECT_EQ(count->GetTransform().LocalScale(), Vec3::One());
    EXPECT_FALSE(Pellora::GameManager::Instance()->IsGamePlay());
}

TEST_F(HudPieces, AWaitingCountdownWithoutAGameFlowControllerCountsFromTheFirstFrame)
{
    Load(R"({ "name": "CountDownCanvas", "components": [ { "type": "Platform.UI.Canvas" } ], "children": [
            { "name": "Count", "components": [ { "type": "Platform.UI.RectTransform" }, { "type": "Platform.UI.Text" },
                { "type": "Pellora.UICountDownText", "m_text": ".", "m_count": 3, "m_lastText": "GO!",
                  "m_waitForField": true } ] } ] })");
    // With no GameManager to say whether the field is shown, m_waitForField must not stall the
    // count: the same 62 frames give the same 2 as above.
    auto* count = GameObject::Find("/CountDownCanvas/Count")->GetComponent<Pellora::UICountDownText>();
    engine.Frames(62);
    EXPECT_EQ(count->Count(), 2);
}

TEST(RankingInk, DarkInkOnLightBarsAndWhiteOnDarkOnes)
{
    // The colours are compared exactly, so this must match the dark ink that RankingManager
    // returns, to the last digit.
    const Rgba dark{0.1f, 0.1f, 0.12f, 1};
    const struct
    {
        const char* bar;
        Rgba color;
        bool darkInk;
    } cases[] = {
        {"yellow", {1.0f, 0.88f, 0.3f, 1}, true},
        {"sky blue", {0.3f, 0.65f, 1.0f, 1}, true},
        {"vermilion", {0.85f, 0.25f, 0.1f, 1}, false},
        {"violet", {0.4f, 0.15f, 0.5f, 1}, false},
        {"white", {1, 1, 1, 1}, true},
        {"black", {0, 0, 0, 1}, false},
    };
    // Sky blue and vermilion lie nearest the switch. By the WCAG contrast ratio, white on sky blue
    // gives about 2.6:1 and the dark ink 6.8:1; on vermilion white gives about 4.5:1 and the dark
    // ink 3.9:1.
    for (const auto& c : cases)
        EXPECT_EQ(Pellora::RankingManager::TextColorOn(c.color), c.darkInk ? dark : Rgba::White()) << c.bar;
}

TEST(WinCelebration, ThePopGrowsFromNothingOvershootsALittleAndSettlesOnOne)
{
    EXPECT_FLOAT_EQ(UIWinCelebration::PopScale(0.0f, 0.45f), 0.0f);
    float peak = 0.0f;
    // The pop is sampled every hundredth of a second, because its peak lies somewhere inside the
    // 0.45 s. The overshoot must be visible, above 5 %, yet stay below 20 %.
    for (float t = 0.0f; t < 0.45f; t += 0.01f)
        peak = std::max(peak, UIWinCelebration::PopScale(t, 0.45f));
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(peak, 1.2f);
    EXPECT_FLOAT_EQ(UIWinCelebration::PopScale(0.45f, 0.45f), 1.0f);
    // Long after the pop has ended the scale stays at one, so callers may keep passing the growing
    // time.
    EXPECT_FLOAT_EQ(UIWinCelebration::PopScale(3.0f, 0.45f), 1.0f);
    // A duration of zero gives the final size at once and must not end in a division by zero.
    EXPECT_FLOAT_EQ(UIWinCelebration::PopScale(0.1f, 0.0f), 1.0f) << "no pop at all";
}

TEST_F(HudPieces, TheCelebrationStartsWhenItsObjectShowsAndItsConfettiRisesFallsAndFades)
{
    // The object starts inactive, so the celebration cannot begin on load. Its label and confetti
    // area are children named by paths relative to it, and the area starts empty.
    Load(R"({ "name": "Canvas", "components": [ { "type": "Platform.UI.Canvas" } ], "children": [
        { "name": "Win", "active": false, "components": [ { "type": "Platform.UI.RectTransform" },
            { "type": "Pellora.UIWinCelebration", "m_pop": "Label", "m_confetti": "Confetti", "m_pieceCount": 12,
              "m_colors": [[1, 0, 0, 1], [0, 0, 1, 1]] } ], "children": [
            { "name": "Confetti", "components": [ { "type": "Platform.UI.RectTransform" } ] },
            { "name": "Label", "components": [ { "type": "Platform.UI.RectTransform" }, { "type": "Platform.UI.Text" } ] } ] } ] })");
    // Half a second passes while the object is hidden. Confetti made on load instead of on showing
    // would be found by the child count below.
    engine.Frames(30);
    // Hidden objects are not found by name: reach them through the canvas.
    Transform& win = *GameObject::Find("/Canvas")->GetTransform().Find("Win");
    Transform& confetti = *win.Find("Confetti");
    Transform& label = *win.Find("Label");
    EXPECT_EQ(confetti.ChildCount(), 0u) << "nothing before the win shows";
    win.GetGameObject().SetActive(true);
    engine.Frame();
    // One frame after showing, the whole burst exists. This must hold before the loops below,
    // which would check nothing on an empty list.
    ASSERT_EQ(confetti.ChildCount(), 12u);
    EXPECT_LT(label.LocalScale().x, 0.5f) << "the text pops up from small";
    // With the frame above this is 21 frames, or 0.35 s, while the burst is still high.
    engine.Frames(20);
    float highest = 0.0f;
    for (const Transform* piece : confetti.Children())
        highest =
            std::max(highest, piece->GetGameObject().GetComponent<UI::RectTransform>()->AnchoredPosition().y);
    EXPECT_GT(highest, 100.0f) << "the burst goes up";
    // 1 + 20 + 90 = 111 frames, or 1.85 s since the object was shown.
    engine.Frames(90); // past the 1.6 s the confetti lives
    EXPECT_FLOAT_EQ(label.LocalScale().x, 1.0f);
    for (const Transform* piece : confetti.Children())
    {
        EXPECT_EQ(piece->GetGameObject().GetComponent<UI::Image>()->Color().a, 0.0f)
            << "all faded by the end";
        // Each piece is held against the highest point seen in the whole burst, not against its
        // own earlier height.
        EXPECT_LT(piece->GetGameObject().GetComponent<UI::RectTransform>()->AnchoredPosition().y, highest);
    }
}

TEST(OffscreenMarker, SitsWhereTheLineFromTheMiddleTowardsTheTargetLeavesTheInsetArea)
{
    // A 720 x 1280 screen inset by 100 at the sides, 72 at the bottom and 150 at the top:
    // the area spans x 100..620 and y 72..1130, its middle at (360, 601).
    const Vec2 screen{720, 1280}, lo{100, 72}, hi{100, 150};
    // The slanted case shows how the edge is chosen. From the middle the target lies 1640 right
    // and 1299 up, with room for 260 and 529. The side is reached first, as 260/1640 = 0.159 is
    // less than 529/1299 = 0.407, so y is 601 + 0.159 x 1299, about 807. A target behind the
    // camera is projected mirrored, so one seen above goes to the bottom edge. A target at the
    // very middle has no direction and also goes to the bottom.
    const struct
    {
        const char* where;
        Vec2 target;
        bool behind;
        Vec2 at;
    } cases[] = {
        {"far right", {2000, 601}, false, {620, 601}},
        {"far left", {-500, 601}, false, {100, 601}},
        {"high above", {360, 5000}, false, {360, 1130}},
        {"below", {360, -300}, false, {360, 72}},
        {"up and right, corner first", {2000, 1900}, false, {620, 601 + 260 * (1299.0f / 1640.0f)}},
        {"behind, seen mirrored above", {360, 2000}, true, {360, 72}},
        {"exactly at the middle", {360, 601}, false, {360, 72}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        Vec2 direction;
        const Vec2 at = UIOffscreenMarker::EdgePoint(c.target, c.behind, screen, lo, hi, direction);
        EXPECT_NEAR(at.x, c.at.x, 0.5f);
        EXPECT_NEAR(at.y, c.at.y, 0.5f);
        // The direction comes back through the last argument and must have length one in every
        // case, even for the target at the middle, where normalising the zero offset would fail.
        EXPECT_NEAR(std::hypot(direction.x, direction.y), 1.0f, 1e-5f);
    }
}

TEST(OffscreenMarker, MarkersThatWouldOverlapSlideApartAlongTheirEdgeTowardsItsMiddle)
{
    const Vec2 size{112, 84};
    const Vec2 middle{360, 601};
    // Two already at the bottom of the right edge: the third goes above them both.
    const std::vector<Vec2> taken{{620, 120}, {620, 204}};
    // The flag is true for a side edge, where markers slide in y, and false for the top or bottom,
    // where they slide in x. Here 130 is within 84 of the marker at 120, and moving clear of that
    // one runs into the one at 204, so it ends at 204 + 84 = 288.
    Vec2 at = UIOffscreenMarker::AwayFrom({620, 130}, size, middle, true, taken);
    EXPECT_FLOAT_EQ(at.x, 620.0f);
    EXPECT_FLOAT_EQ(at.y, 288.0f);
    // On the top edge, right of the middle, it slides left.
    at = UIOffscreenMarker::AwayFrom({500, 1130}, size, middle, false, {{520, 1130}});
    // Along the top the width sets the spacing: 520 - 112 = 408.
    EXPECT_FLOAT_EQ(at.x, 408.0f);
    // Apart already: it stays.
    at = UIOffscreenMarker::AwayFrom({620, 700}, size, middle, true, taken);
    // The nearest taken place is 204, which is 496 away and far more than the height of 84.
    EXPECT_FLOAT_EQ(at.y, 700.0f);
}

TEST(ReadableSize, ALabelGrowsWithItsDistanceOnlyBeyondTheReference)
{
    EXPECT_FLOAT_EQ(Pellora::UIReadableSize::ScaleFor(10.0f, 32.0f), 1.0f);
    EXPECT_FLOAT_EQ(Pellora::UIReadableSize::ScaleFor(32.0f, 32.0f), 1.0f);
    // Beyond the reference the scale is distance over reference, 64 / 32 = 2, which cancels the
    // shrinking by perspective.
    EXPECT_FLOAT_EQ(Pellora::UIReadableSize::ScaleFor(64.0f, 32.0f), 2.0f);
    EXPECT_FLOAT_EQ(Pellora::UIReadableSize::ScaleFor(64.0f, 0.0f), 1.0f) << "no reference, no growth";
    // The optional third argument lets near labels shrink: 16 / 32 = 0.5 is raised to the floor of
    // 0.7, while 28.8 / 32 = 0.9 below is above the floor and stays.
    EXPECT_FLOAT_EQ(Pellora::UIReadableSize::ScaleFor(16.0f, 32.0f, 0.7f), 0.7f) << "near, down to the floor";
    EXPECT_FLOAT_EQ(Pellora::UIReadableSize::ScaleFor(28.8f, 32.0f, 0.7f), 0.9f);
    // Without this cap a near label would be drawn larger than one at the reference distance.
    EXPECT_FLOAT_EQ(Pellora::UIReadableSize::ScaleFor(16.0f, 32.0f, 1.5f), 1.0f) << "a floor above 1 is 1";
}
