// HUD widgets run in small scenes frame by frame: the countdown that starts the
// game, the score labels, the "+N" text, the tutorial hand and the gem icon.
#include "app/services/LocalizeTextManager.h"
#include "game/hud/UIAddScoreText.h"
#include "game/hud/UICountDownText.h"
#include "game/hud/UITutorialHand.h"
#include "game/round/GameManager.h"
#include "main/AllComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/EventLog.h"
#include "platform/math/Quat.h"
#include "platform/render/components/TextMesh.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/NpcTestWorld.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Platform;
using Pellora::GameManager;
using Pellora::UIAddScoreText;
using Pellora::UICountDownText;

namespace
{

// Scenes are loaded from JSON and stepped by hand. Most tests pass their own frame length, so that
// times fall on exact frames; where none is given the engine's default step applies.
class HudScene : public ::testing::Test
{
protected:
    void Load(const std::string& objects) { NpcTests::LoadObjects(objects); }
    // The quotes are part of the search, so only the whole event name matches and not a longer one
    // that contains it. Lines logged before the test count too, hence the ClearLines call in the
    // test that uses this.
    static int GameStartedEvents()
    {
        int n = 0;
        for (const std::string& line : EventLog::Lines())
            n += line.find("\"game_started\"") != std::string::npos ? 1 : 0;
        return n;
    }
    // This needs the label to be active, since Find returns null for hidden objects; it cannot be
    // called once the countdown has hidden its canvas.
    std::string ShownCount() { return GameObject::Find("Count")->GetComponent<UI::Text>()->GetText(); }

    TestSupport::TestEngine engine;
};

// The path "." makes the countdown write to the text on its own object. m_waitForField is not set,
// so the count does not depend on a field, and the GameManager is there to be started at GO.
const char* COUNTDOWN_SCENE = R"(
    { "name": "GameManager", "components": [ { "type": "Pellora.GameManager" } ] },
    { "name": "CountDownCanvas", "components": [ { "type": "Platform.UI.Canvas" } ], "children": [
        { "name": "Count", "components": [
            { "type": "Platform.UI.RectTransform" },
            { "type": "Platform.UI.Text", "text": "" },
            { "type": "Pellora.UICountDownText", "m_text": ".", "m_count": 3, "m_lastText": "GO!" } ] } ] })";

} // namespace

TEST_F(HudScene, TheCountdownFromThreeStartsTheGameOnceAfterThreeCountsOfASecondPlusAFrame)
{
    EventLog::ClearLines();
    Load(COUNTDOWN_SCENE);
    // 1/64 s frames add up to whole seconds exactly: a count lasts 64 frames plus the frame that steps it.
    const float frame = 1.0f / 64.0f;
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    // The transform is fetched once and its scale read after each step, as every new number starts
    // again from zero size.
    Transform& count = GameObject::Find("Count")->GetTransform();

    engine.Frame(frame);
    EXPECT_EQ(ShownCount(), "3");
    EXPECT_EQ(count.LocalScale(), Vec3::Zero()) << "each number pops up from nothing";
    engine.Frames(33, frame); // 33/64 s in: 0.516 x 1.9 > 0.98
    EXPECT_GT(count.LocalScale().x, 0.95f);
    // This reaches frame 64, which fills the first second but does not step yet.
    engine.Frames(30, frame);
    EXPECT_EQ(ShownCount(), "3") << "64 frames make the first second; frame 65 is the one that steps";
    engine.Frame(frame);
    EXPECT_EQ(ShownCount(), "2");
    EXPECT_EQ(count.LocalScale(), Vec3::Zero());

    // Frame 130 = 2 x 65: the stepping frame adds no time of its own to the next count, so every
    // count takes 65 frames.
    engine.Frames(65, frame);
    EXPECT_EQ(ShownCount(), "1");
    engine.Frames(64, frame); // frame 194
    EXPECT_FALSE(game->IsGamePlay());
    EXPECT_EQ(GameStartedEvents(), 0);
    engine.Frame(frame); // frame 195 = 3 x 65
    EXPECT_TRUE(game->IsGamePlay());
    EXPECT_EQ(ShownCount(), "GO!");
    // Exactly one event also shows that the start was not logged again on the way.
    EXPECT_EQ(GameStartedEvents(), 1);

    // Nothing calls GameStart again: a game stopped by hand stays stopped.
    game->SetIsGamePlay(false);
    // The closing text keeps the same rhythm as a count: 64 frames fill its second and the 65th
    // hides the canvas.
    engine.Frames(64, frame);
    EXPECT_TRUE(GameObject::Find("CountDownCanvas") != nullptr) << "the closing text holds for a second";
    engine.Frame(frame);
    // Null here means inactive, not destroyed, because Find skips hidden objects.
    EXPECT_EQ(GameObject::Find("CountDownCanvas"), nullptr) << "the whole top-level object is hidden";
    // Almost two more seconds, so that a countdown still running behind the hidden canvas would
    // show up as a second start.
    engine.Frames(120, frame);
    EXPECT_FALSE(game->IsGamePlay());
    EXPECT_EQ(GameStartedEvents(), 1);
}

TEST_F(HudScene, ALongFrameStepsTheCountdownOnlyOnceAndCarriesTheSurplus)
{
    Load(COUNTDOWN_SCENE);
    // The check for a full second comes before a frame's time is added. The fourth long frame
    // therefore still sees about 0.92 s and keeps the 3; the fifth sees about 1.22 s and steps.
    engine.Frame(1.0f / 64.0f);
    engine.Frame(0.3f); // the engine caps a frame at 1/3 s
    engine.Frame(0.3f);
    engine.Frame(0.3f);
    engine.Frame(0.3f); // 1.2 s have passed; this frame added the last 0.3
    EXPECT_EQ(ShownCount(), "3");
    engine.Frame(0.3f);
    EXPECT_EQ(ShownCount(), "2") << "one step, the remainder carries";
    // About 0.22 s was carried over, far short of a second, so the next frame must not step again.
    engine.Frame(1.0f / 64.0f);
    EXPECT_EQ(ShownCount(), "2");
}

TEST_F(HudScene, TheClosingTextComesFromTheLocalisedTableWhenItHasTheKey)
{
    // The language is fixed because the text expected below is the English one, and the table is
    // created before the countdowns load.
    Application::SetLanguage(SystemLanguage::English);
    BaseSystem::LocalizeTextManager::Create();
    // Two countdowns of a single count run side by side: one has a key the table holds, the other
    // a key it lacks.
    Load(R"(
    { "name": "GameManager", "components": [ { "type": "Pellora.GameManager" } ] },
    { "name": "CountDownCanvas", "components": [ { "type": "Platform.UI.Canvas" } ], "children": [
        { "name": "Count", "components": [
            { "type": "Platform.UI.RectTransform" }, { "type": "Platform.UI.Text" },
            { "type": "Pellora.UICountDownText", "m_text": ".", "m_count": 1, "m_lastText": "Go",
              "m_lastTextId": "COUNTDOWN_GO" } ] } ] },
    { "name": "OtherCanvas", "components": [ { "type": "Platform.UI.Canvas" } ], "children": [
        { "name": "Other", "components": [
            { "type": "Platform.UI.RectTransform" }, { "type": "Platform.UI.Text" },
            { "type": "Pellora.UICountDownText", "m_text": ".", "m_count": 1, "m_lastText": "Start",
              "m_lastTextId": "NO_SUCH_KEY" } ] } ] })");
    // 65 frames bring the closing text, and one more leaves a margin; it is still inside the
    // second for which the text holds.
    engine.Frames(66, 1.0f / 64.0f);
    // This stops the test before the table's entry is dereferenced on the next line.
    ASSERT_TRUE(BaseSystem::LocalizeTextManager::Instance()->IsReady());
    EXPECT_EQ(ShownCount(), *BaseSystem::LocalizeTextManager::Instance()->Get("COUNTDOWN_GO"));
    // The scene says "Go" and the table "GO!", so the capitals prove which of the two was used.
    EXPECT_EQ(ShownCount(), "GO!");
    EXPECT_EQ(GameObject::Find("Other")->GetComponent<UI::Text>()->GetText(), "Start")
        << "a key the table lacks keeps the scene's text";
}

TEST(HudAddScoreText, FormatsTheChangeWithAPlusForZeroAndAboveOnly)
{
    struct Case
    {
        int score;
        const char* text;
    };
    // A negative number brings its own minus sign, so only zero and above get a sign added.
    for (Case c : {Case{5, "+5"}, Case{0, "+0"}, Case{-3, "-3"}, Case{120, "+120"}})
        EXPECT_EQ(UIAddScoreText::Format(c.score), c.text) << c.score;
}

TEST_F(HudScene, PlayShowsTheTextStartsTheAnimationAndRemovesTheTextAfterOneAndAHalfSeconds)
{
    // The Animator starts disabled, so finding it enabled later proves that Play switched it on.
    Load(R"(
    { "name": "Plus", "components": [
        { "type": "Platform.TextMesh" },
        { "type": "Platform.Animator", "m_enabled": false },
        { "type": "Pellora.UIAddScoreText", "m_worldText": ".", "m_animator": "." } ] })");
    engine.Frame();
    // The handle turns false once its object is destroyed; a plain pointer would be left dangling
    // and could not be tested.
    Handle<GameObject> plus(GameObject::Find("Plus"));
    plus->GetComponent<UIAddScoreText>()->Play(7);
    EXPECT_EQ(plus->GetComponent<TextMesh>()->Text(), "+7");
    EXPECT_TRUE(plus->GetComponent<Animator>()->Enabled());
    engine.Frames(85); // 1.42 s
    EXPECT_TRUE(plus);
    // 95 frames in all, or 1.58 s, so the removal at 1.5 s falls between the two checks.
    engine.Frames(10);
    EXPECT_FALSE(plus);
}

TEST_F(HudScene, ScoreLabelsFollowTheirMowerFaceAwayFromTheCameraAndShowThatMowersTotal)
{
    // The label's m_num counts from one and the mower's m_id from zero, so number 2 belongs to id
    // 1.
    Load(R"(
    { "name": "GameManager", "components": [ { "type": "Pellora.GameManager" } ] },
    { "name": "Camera", "position": [0, 10, -10], "components": [ { "type": "Pellora.CameraManager" } ] },
    { "name": "Npc", "tag": "NPC", "position": [3, 0, 4], "components": [ { "type": "Pellora.NpcObj", "m_id": 1 } ] },
    { "name": "Label", "components": [
        { "type": "Platform.TextMesh" },
        { "type": "Pellora.UIPointText", "m_num": 2, "m_worldText": ".", "m_target": "/Npc",
          "m_offset": [0, 2, 0] } ] })");
    engine.Frame();
    GameManager* game = GameManager::Instance();
    GameObject* npc = GameObject::Find("Npc");
    // Two separate additions, 4 and 3, so that a 7 can only be the total and not the last change.
    game->AddScore(npc, 4, 0);
    game->AddScore(npc, 3, 1);
    engine.Frame();
    Transform& label = GameObject::Find("Label")->GetTransform();
    EXPECT_EQ(GameObject::Find("Label")->GetComponent<TextMesh>()->Text(), "7") << "mower number 2 is Id 1";
    EXPECT_NEAR(Vec3::Distance(label.Position(), Vec3(3, 2, 4)), 0.0f, 1e-5f);
    Vec3 toCamera = (Vec3(0, 10, -10) - label.Position()).Normalized();
    EXPECT_NEAR(Vec3::Dot(label.Forward(), toCamera), -1.0f, 1e-4f) << "forward points away from the camera";
    EXPECT_NEAR(label.Right().y, 0.0f, 1e-5f) << "upright: world up stays up";

    // The offset must be added to the mower's new position on each frame, not just once at the
    // start.
    npc->GetTransform().SetPosition({-5, 0, 0});
    engine.Frame();
    EXPECT_NEAR(Vec3::Distance(label.Position(), Vec3(-5, 2, 0)), 0.0f, 1e-5f);
}

TEST_F(HudScene, TheTutorialHandFadesInAndTracesAFigureEight)
{
    // The group starts at alpha 0.5, so the zero after the first frame must have been written by
    // the hand.
    Load(R"(
    { "name": "Canvas", "components": [ { "type": "Platform.UI.Canvas" } ], "children": [
        { "name": "Tutorial", "components": [
            { "type": "Platform.UI.RectTransform" }, { "type": "Platform.UI.CanvasGroup", "alpha": 0.5 },
            { "type": "Pellora.UITutorialHand", "m_hand": "Hand", "m_animSpeed": 2.0, "m_size": [200, 80],
              "m_canvasGroup": "." } ],
          "children": [ { "name": "Hand", "components": [ { "type": "Platform.UI.RectTransform" } ] } ] } ] })");
    GameObject* tutorial = GameObject::Find("Canvas/Tutorial");
    auto* group = tutorial->GetComponent<UI::CanvasGroup>();
    auto* hand = GameObject::Find("Canvas/Tutorial/Hand")->GetComponent<UI::RectTransform>();
    const float frame = 1.0f / 64.0f;
    engine.Frame(frame);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "invisible at t = 0";
    EXPECT_EQ(hand->AnchoredPosition(), Vec2(0, 0)) << "and at the centre";

    // t = pi / (2 s) = 0.785 s: the right end of the figure eight.
    const float quarter = 3.14159265f / 4.0f;
    // Whole frames run as long as they do not pass the wanted time; the shorter frame after the
    // loop then lands on it. A frame places the hand for the time before its own step, so one more
    // frame is needed before checking.
    while (tutorial->GetComponent<Pellora::UITutorialHand>()->ElapsedTime() + frame < quarter)
        engine.Frame(frame);
    engine.Frame(quarter - tutorial->GetComponent<Pellora::UITutorialHand>()->ElapsedTime());
    engine.Frame(frame); // this frame places the hand for t = pi / (2 s)
    EXPECT_NEAR(hand->AnchoredPosition().x, 200.0f, 0.01f);
    EXPECT_NEAR(hand->AnchoredPosition().y, 0.0f, 0.05f);
    // Alpha equals the elapsed seconds during the first second, here about 0.785.
    EXPECT_NEAR(group->Alpha(), quarter, 1e-4f);

    // About 1.1 s have now passed, so the alpha must stop at one instead of growing on.
    engine.Frames(20, frame);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f) << "fully opaque from one second on";
    EXPECT_TRUE(tutorial->ActiveSelf()) << "the hand never hides itself";
}

TEST_F(HudScene, TheGemIconKeepsItsForwardPointingStraightDown)
{
    // The two icons start from quite different rotations, so the result cannot depend on how the
    // scene placed them.
    Load(R"({ "name": "Icon", "rotation": [10, 40, 0], "components": [ { "type": "Pellora.UIGem3DIcon" } ] },
            { "name": "Flipped", "rotation": [-90, 0, 0], "components": [ { "type": "Pellora.UIGem3DIcon" } ] })");
    engine.Frame();
    for (const char* name : {"Icon", "Flipped"})
    {
        Transform& t = GameObject::Find(name)->GetTransform();
        EXPECT_NEAR(t.Forward().y, -1.0f, 1e-4f) << name;
        // Turning the icon again after the first check shows that it is corrected on every frame
        // and not only at the start.
        t.Rotate(Vec3::Up(), 33.0f);
        t.Rotate(Vec3::Right(), 50.0f);
        engine.Frame();
        EXPECT_NEAR(t.Forward().y, -1.0f, 1e-4f) << name;
    }
}
