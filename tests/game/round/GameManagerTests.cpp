// The game flow controller in small scenes: the finish test and the end-of-game
// sequence (level, stage count, ranking, analytics, joystick), the scores by
// tag, the vibration cool-down, the covered start and the reload.
#include "app/services/FadeManager.h"
#include "game/rivals/RecentResults.h"
#include "game/round/RankingManager.h"
#include "game/round/StageManager.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTestWorld.h"

#include <climits>
#include <fstream>
#include <sstream>

using namespace Platform;
using Pellora::GameManager;
using Pellora::RankingManager;
using Pellora::StageManager;

namespace
{

/// Counts how often its scene was built.
class LoadCounter : public Component
{
public:
    // The counter is static, so it outlives the scene. The first load counts too: one load and one
    // reload make 2.
    void Awake() override { ++loads; }
    static inline int loads = 0;
    // Scene data names components by their registered type, so this has to run before the scene
    // that uses the counter is loaded.
    static void Register() { ComponentRegistry::Instance().Add<LoadCounter>("Tests.LoadCounter"); }
};

// Scene data for one ranking bar: an image with three text children. BarRef and TextOf spell out
// these object names in their paths, so a renamed child has to change in all three.
std::string Bar(int k)
{
    std::string b = "Bar" + std::to_string(k);
    return R"({ "name": ")" + b + R"(", "components": [ { "type": "Platform.UI.Image" } ], "children": [
        { "name": "Rank", "components": [ { "type": "Platform.UI.Text" } ] },
        { "name": "Name", "components": [ { "type": "Platform.UI.Text" } ] },
        { "name": "Score", "components": [ { "type": "Platform.UI.Text" } ] } ] })";
}

// The ranking manager's reference to the bar that Bar(k) makes. The paths hold only while the bars
// are direct children of "Panel".
std::string BarRef(int k)
{
    std::string b = "/Panel/Bar" + std::to_string(k);
    return R"({ "image": { "object": ")" + b + R"(", "component": "Platform.UI.Image" }, "rank": ")" + b +
           R"(/Rank", "name": ")" + b + R"(/Name", "score": ")" + b + R"(/Score" })";
}

// By mower number, the player first. The ranking test repeats these values as Rgba to check the
// bars.
const char* COLOURS = "[[1, 0, 0], [0, 1, 0], [0, 0, 1], [1, 1, 0]]";

class GameRound : public GameTests::GameWorld
{
protected:
    /// The end-of-game pieces: game flow with a joystick, stages, ranking with four bars, three rivals.
    /// `gameFields` are more scene-data fields of the game flow controller (", "-separated, leading comma).
    void LoadRound(int stageNum = -1, const std::string& field = "", const std::string& gameFields = "")
    {
        // The controller's entry stays open after "m_joyStick" so that `gameFields` can be spliced
        // in before the closing brackets. "Victory", "Panel/Win" and the like are found by name,
        // and Find does not return inactive objects, so the tests read a null result as "not
        // shown". The last argument of Mower is its Id, one below its mower number: Pl1 has Id 0
        // and is mower 1.
        std::vector<std::string> objects = {
            R"({ "name": "GameManager", "components": [ { "type": "Pellora.GameManager", "m_joyStick": "/Stick")" +
                gameFields + " } ] }",
            R"({ "name": "Stick" })",
            R"({ "name": "Victory", "active": false })",
            R"({ "name": "StageManager", "components": [ { "type": "Pellora.StageManager", "m_stageNum": )" +
                std::to_string(stageNum) +
                R"(, "m_templates": ["Templates/StageA", "Templates/StageB", "Templates/StageC"] } ] })",
            R"({ "name": "Panel", "children": [ )" + Bar(0) + "," + Bar(1) + "," + Bar(2) + "," + Bar(3) +
                R"(, { "name": "Win", "active": false } ] })",
            R"({ "name": "RankingManager", "components": [ { "type": "Pellora.RankingManager", "m_obj": "/Panel",
                 "m_charaColor": )" +
                std::string(COLOURS) + R"(, "m_rankBarObjs": [)" + BarRef(0) + "," + BarRef(1) + "," +
                BarRef(2) + "," + BarRef(3) +
                R"(], "m_clearEffect": "/Victory", "m_winObj": ["/Panel/Win"] } ] })",
            R"({ "name": "You", "tag": "Player" })",
            GameTests::Mower("Pl1", "NPC", {40, 0, 0}, 0.3f, 0),
            GameTests::Mower("Pl2", "NPC", {40, 0, 10}, 0.3f, 1),
            GameTests::Mower("Pl3", "NPC", {40, 0, 20}, 0.3f, 2)};
        if (!field.empty())
            objects.push_back(GameTests::Field({field}));
        Load(objects);
        Frame();
    }
    /// Sets the four totals (other score for the rivals, grass score for the player).
    void SetScores(int you, int pl1, int pl2, int pl3)
    {
        // AddScore adds to what is there, so these are the totals only on a freshly loaded round
        // whose scene data gives no points.
        GameFlow().AddScore(GameObject::Find("You"), you, 0);
        GameFlow().AddScore(GameObject::Find("Pl1"), pl1, 1);
        GameFlow().AddScore(GameObject::Find("Pl2"), pl2, 1);
        GameFlow().AddScore(GameObject::Find("Pl3"), pl3, 1);
    }
    // `bar` is the place from 0, not the mower number, and `part` is one of the child names that
    // Bar gives: "Rank", "Name" or "Score".
    static std::string TextOf(int bar, const char* part)
    {
        return GameObject::Find(("/Panel/Bar" + std::to_string(bar) + "/" + part).c_str())
            ->GetComponent<UI::Text>()
            ->GetText();
    }
    // A file that cannot be opened reads as an empty string, so the searches in it fail as they
    // would for a missing event.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

} // namespace

TEST_F(GameRound, FinishAdvancesTheLevelAndStageOnceStopsPlayHidesTheStickAndShowsTheRanking)
{
    // Stored before the round is loaded, as a saved game would be. No stage count is stored, so
    // the round plays stage 0 and saves 1.
    Save().SetInt("level", 7);
    LoadRound();
    GameFlow().GameStart();
    ASSERT_TRUE(GameFlow().IsGamePlay());
    GameFlow().GameFinish();
    // A repeated finish must change nothing: the level goes from 7 to 8, not 9, and one event is
    // sent.
    GameFlow().GameFinish();
    Frame();
    EXPECT_EQ(Save().GetInt("level", 0), 8) << "once, however often it is called";
    EXPECT_EQ(Save().GetInt("StageCount", -1), 1);
    EXPECT_FALSE(GameFlow().IsGamePlay());
    EXPECT_TRUE(GameFlow().IsGameEnd());
    EXPECT_FALSE(GameObject::Find("Stick"));
    EXPECT_NE(GameObject::Find("Panel"), nullptr) << "the ranking panel is shown";
    EXPECT_EQ(RankingManager::Instance()->NowGameRanking().size(), 4u);
    EXPECT_EQ(Events("game_finished").size(), 1u);
}

TEST_F(GameRound, APlayedGameAddsItsResultToTheRecentResultsAndAFieldDoneBeforeTheStartDoesNot)
{
    const std::string key(Pellora::RecentResults::KEY);
    for (bool won : {true, false})
    {
        // A finish takes effect once per game, so both outcomes need a round of their own. The new
        // result goes at the end of the stored string: 9 against 5 turns "LW" into "LWW", 2
        // against 5 into "LWL".
        Unload();
        Save().SetString(key, "LW");
        LoadRound();
        GameFlow().GameStart();
        SetScores(won ? 9 : 2, 5, 5, 5);
        GameFlow().GameFinish();
        EXPECT_EQ(Save().GetString(key, ""), won ? "LWW" : "LWL");
    }
    Unload();
    Save().SetString(key, "W");
    Save().SetInt("level", 5);
    LoadRound();
    // There was no GameStart, so this finish adds no result, yet it still raises the level from 5
    // to 6.
    GameFlow().GameFinish();
    EXPECT_EQ(Save().GetString(key, ""), "W") << "no game was played";
    EXPECT_EQ(Save().GetInt("level", 0), 6) << "the level goes up all the same";
}

TEST_F(GameRound, TheGameEndsInTheFrameAfterTheCountReachesNineNotAtTen)
{
    LoadRound(-1, "ThreeGrassRows");
    ASSERT_TRUE(RunUntil([&] { return Builder().IsReady(); }, 2.0f));
    GameFlow().GameStart();
    // The count is set by hand to stand just above the limit. Three frames at 10 must not end the
    // game, while a single frame at 9 does.
    Builder().SetCount(10);
    Frames(3);
    EXPECT_FALSE(GameFlow().IsGameEnd());
    Builder().SetCount(9);
    Frame();
    EXPECT_TRUE(GameFlow().IsGameEnd());
}

TEST_F(GameRound, AReadyFieldOfNineOrFewerTilesEndsTheGameBeforeItStartsAndStartStillSetsPlay)
{
    LoadRound(-1, "GrassOnly");
    ASSERT_TRUE(RunUntil([&] { return Builder().IsReady(); }, 2.0f));
    EXPECT_FALSE(GameFlow().IsGameEnd()) << "the test runs in the per-frame step after the ready one";
    Frame();
    EXPECT_TRUE(GameFlow().IsGameEnd());
    // Play and end are separate flags, not opposites: starting after the end sets play and leaves
    // the end set, so code that asks one cannot infer the other.
    GameFlow().GameStart();
    EXPECT_TRUE(GameFlow().IsGamePlay());
    EXPECT_TRUE(GameFlow().IsGameEnd());
}

TEST_F(GameRound, TheRankingIsByScoreWithTiesInMowerOrderAndTheBarsReadPlaceNameScoreAndColour)
{
    struct Case
    {
        // Totals go in by mower number, while `names` and `scores` are listed by place. In the
        // first case PL1 leads with 15, YOU and PL3 tie at 12 and the lower number, YOU, goes
        // first, then PL2 with 3.
        int you, pl1, pl2, pl3;
        std::vector<std::string> names;
        std::vector<std::string> scores;
        bool playerWins;
    };
    // The all-zero case also shows that a tie for first place counts as a win for the player, who
    // has the lowest mower number.
    const std::vector<Case> cases = {
        {12, 15, 3, 12, {"PL1", "YOU", "PL3", "PL2"}, {"15", "12", "12", "3"}, false},
        {0, 0, 0, 0, {"YOU", "PL1", "PL2", "PL3"}, {"0", "0", "0", "0"}, true},
        {1, 5, 5, 5, {"PL1", "PL2", "PL3", "YOU"}, {"5", "5", "5", "1"}, false},
        // Far apart and of opposite sign: a comparison by subtraction would overflow here.
        {-2000000000,
         2000000000,
         0,
         INT_MIN,
         {"PL1", "PL2", "YOU", "PL3"},
         {"2000000000", "0", "-2000000000", "-2147483648"},
         false},
    };
    const Rgba colours[4] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.names[0] + " first");
        // Scores add up and a game finishes once, so without a fresh round the totals of one case
        // would run into the next.
        Unload();
        LoadRound();
        SetScores(c.you, c.pl1, c.pl2, c.pl3);
        // No frame follows: the bars must be filled by the time GameFinish returns, and that
        // without a GameStart before it.
        GameFlow().GameFinish();
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ(TextOf(k, "Rank"), "#" + std::to_string(k + 1));
            EXPECT_EQ(TextOf(k, "Name"), c.names[static_cast<size_t>(k)]);
            EXPECT_EQ(TextOf(k, "Score"), c.scores[static_cast<size_t>(k)]);
            // The colour is looked up by the mower in this place, not by the place. With PL1
            // first, bar 0 has id 1 and is green, the second colour.
            int id = RankingManager::Instance()->NowGameRanking()[static_cast<size_t>(k)].id;
            EXPECT_EQ(GameObject::Find(("/Panel/Bar" + std::to_string(k)).c_str())
                          ->GetComponent<UI::Image>()
                          ->Color(),
                      colours[id])
                << "the colour follows the mower";
        }
        EXPECT_EQ(RankingManager::Instance()->IsPlayerWin(), c.playerWins);
    }
}

TEST_F(GameRound, AWinningPlayerGetsTheVictoryEffectFourSecondsLater)
{
    LoadRound();
    SetScores(20, 1, 2, 3);
    GameFlow().GameFinish();
    // 234 frames at 60 a second are 3.9 s, just short of the effect. The 8 more below make 242, a
    // little over 4 s.
    Frames(60 * 4 - 6);
    EXPECT_EQ(GameObject::Find("Victory"), nullptr);
    Frames(8);
    EXPECT_NE(GameObject::Find("Victory"), nullptr);
    EXPECT_NE(GameObject::Find("/Panel/Win"), nullptr);
}

TEST_F(GameRound, TheAnalyticsEventsCarryTheStartingCountAndThePlayersTotalAndReachTheDataFolder)
{
    LoadRound(-1, "ThreeGrassRows");
    ASSERT_TRUE(RunUntil([&] { return Builder().IsReady(); }, 2.0f));
    GameFlow().GameStart();
    // A second start must not send a second "game_started" event; the count of 1 below checks it.
    GameFlow().GameStart();
    EXPECT_EQ(Builder().MaxCount(), 12);
    // 7 grass points and 30 other points give the 37 that the finish event must carry as one
    // total.
    GameFlow().AddScore(GameObject::Find("You"), 7, 0);
    GameFlow().AddScore(GameObject::Find("You"), 30, 1);
    // 30 frames at 60 a second are the 0.5 s of "game_time" expected below.
    Frames(30);
    GameFlow().GameFinish();
    ASSERT_EQ(Events("game_started").size(), 1u);
    EXPECT_NE(Events("game_started")[0].find("\"count\":12"), std::string::npos) << Events("game_started")[0];
    ASSERT_EQ(Events("game_finished").size(), 1u);
    const std::string finished = Events("game_finished")[0];
    EXPECT_NE(finished.find("\"player_score\":37"), std::string::npos) << finished;
    EXPECT_NE(finished.find("\"level\":0"), std::string::npos) << finished;
    // The comma after 37 belongs to the search: without it a score such as 370 would match as
    // well.
    EXPECT_NE(finished.find("{\"id\":0,\"name\":\"YOU\",\"score\":37,"), std::string::npos) << finished;
    EXPECT_NE(finished.find("\"game_time\":0.5"), std::string::npos) << finished;
    const std::string file = Read(Analytics::FilePath());
    // The newline in the search checks that the event ends its line in the file.
    EXPECT_NE(file.find(Events("game_started")[0] + "\n"), std::string::npos);
    EXPECT_NE(file.find(finished + "\n"), std::string::npos);
}

TEST_F(GameRound, ScoresGoByTagAndTypeAndAnythingElseIsIgnored)
{
    LoadRound();
    // Loaded on top of the running round. Pl9 has the right tag, but its Id 7 would make it mower
    // 8, for which there is no record.
    Load({R"({ "name": "Stranger", "tag": "Untagged" })",
          GameTests::Mower("Pl9", "NPC", {40, 0, 40}, 0.3f, 7)});
    GameFlow().AddScore(GameObject::Find("You"), 4, 1);
    GameFlow().AddScore(GameObject::Find("You"), 2, 0);
    GameFlow().AddScore(GameObject::Find("Stranger"), 100, 0);
    GameFlow().AddScore(GameObject::Find("Pl9"), 100, 0);
    GameFlow().AddScore(nullptr, 100, 0);
    GameFlow().AddScore(GameObject::Find("Pl2"), 3, 0);
    GameFlow().AddScore(GameObject::Find("Pl2"), 5, 1);
    // 4 other and 2 grass points make 6 for the player; Pl2 has 3 and 5, so 8. The three calls
    // with 100 leave no trace.
    EXPECT_EQ(GameFlow().PlayerScore(), 6);
    EXPECT_EQ(GameFlow().PlayerGrassScore(), 2);
    EXPECT_EQ(GameFlow().GetScore(0), 6);
    EXPECT_EQ(GameFlow().GetScore(1), 0);
    EXPECT_EQ(GameFlow().GetScore(2), 8);
    EXPECT_EQ(GameFlow().GetScore(3), 0);

    // Any type code but 0 is other score; a computer mower with a negative Id is no mower number.
    Load({GameTests::Mower("PlMinus", "NPC", {40, 0, 50}, 0.3f, -1)});
    GameFlow().AddScore(GameObject::Find("You"), 10, 7);
    GameFlow().AddScore(GameObject::Find("Pl2"), 20, -1);
    // Id -1 plus one would be 0, the player's own number. Unless negative Ids are refused, these
    // points would land on the player, whose record must stay at 14 and 2.
    GameFlow().AddScore(GameObject::Find("PlMinus"), 100, 0);
    GameFlow().AddScore(GameObject::Find("PlMinus"), 100, 1);
    EXPECT_EQ(GameFlow().Score(0).other, 14);
    EXPECT_EQ(GameFlow().Score(0).grass, 2);
    EXPECT_EQ(GameFlow().Score(2).other, 25);
    EXPECT_EQ(GameFlow().Score(2).grass, 3);
    for (int num : {1, 3})
        EXPECT_EQ(GameFlow().GetScore(num), 0) << num;
    // Numbers past either end of the records read as 0 instead of failing.
    EXPECT_EQ(GameFlow().GetScore(4), 0);
    EXPECT_EQ(GameFlow().GetScore(-1), 0);
}

TEST_F(GameRound, SceneDataGivesTheOtherPointsAndOneRecordPerComputerMowerItLists)
{
    // The string starts with a comma because LoadRound puts it straight after the "m_joyStick"
    // field. The list holds computer mowers only, so its first entry belongs to mower 1.
    LoadRound(-1, "", R"(, "m_playerScore": 5, "m_npcScore": [1, 2, 3, 4])");
    EXPECT_EQ(GameFlow().PlayerScore(), 5);
    EXPECT_EQ(GameFlow().PlayerGrassScore(), 0);
    for (int num = 1; num <= 4; ++num)
    {
        EXPECT_EQ(GameFlow().Score(num).other, num) << num;
        EXPECT_EQ(GameFlow().Score(num).grass, 0) << num;
    }
    EXPECT_EQ(GameFlow().GetScore(5), 0);
    // A fourth computer mower (Id 3) scores in both parts: every listed mower has a whole record.
    Load({GameTests::Mower("Pl4", "NPC", {40, 0, 30}, 0.3f, 3)});
    GameFlow().AddScore(GameObject::Find("Pl4"), 6, 0);
    GameFlow().AddScore(GameObject::Find("Pl4"), 1, 1);
    EXPECT_EQ(GameFlow().Score(4).grass, 6);
    // 4 other points from the scene data, 1 more added and 6 for grass make 11.
    EXPECT_EQ(GameFlow().GetScore(4), 11);
    GameFlow().GameFinish();
    std::vector<int32_t> order;
    for (const RankingManager::RankData& e : RankingManager::Instance()->NowGameRanking())
        order.push_back(e.id);
    // The ranking takes in all five records although the panel has four bars: 11 for mower 4, 5
    // for the player, then 3, 2 and 1.
    EXPECT_EQ(order, (std::vector<int32_t>{4, 0, 3, 2, 1}));
}

TEST_F(GameRound, VibrationsForThePlayersCutsAreAtLeastATenthOfASecondApart)
{
    LoadRound();
    // The first request goes out at once and starts the cool-down; the one 0.05 s later is
    // dropped, not postponed, so the count stays at 1.
    GameFlow().Vibration();
    Frames(3); // 0.05 s
    GameFlow().Vibration();
    EXPECT_EQ(VibrationService::Requests().size(), 1u);
    Frames(4); // past 0.1 s since the first
    GameFlow().Vibration();
    EXPECT_EQ(VibrationService::Requests().size(), 2u);
    ASSERT_FALSE(VibrationService::Requests().empty());
    EXPECT_EQ(VibrationService::Requests()[0].milliseconds, 20);
}

TEST_F(GameRound, ACoolDownThatLandsExactlyOnZeroStillEnds)
{
    LoadRound();
    GameFlow().Vibration();
    // The timer stands at exactly 0 here and the next request is still refused. The frame after
    // must lift the cool-down; a timer that stopped at 0 without doing so would block vibrations
    // for good.
    Frames(2, 0.05f); // 0.1f - 0.05f - 0.05f is exactly 0 in single precision
    GameFlow().Vibration();
    EXPECT_EQ(VibrationService::Requests().size(), 1u) << "0.1 s have not passed yet";
    Frame(0.05f);
    GameFlow().Vibration();
    EXPECT_EQ(VibrationService::Requests().size(), 2u);
}

TEST_F(GameRound, TheStageFollowsTheStoredCountOrTheSceneDataAndTheNextCountIsSaved)
{
    struct Case
    {
        int stored; // -1: nothing stored
        int stageNum;
        const char* shown;
        int savedAfter;
    };
    // A scene number of 0 or more beats the stored count, and -1 leaves the choice to the store.
    // There are three templates: a stored 3 is past the last, so it shows StageA and saves 1, not
    // 4. Scene number 4 shows the template at 4 % 3 = 1, StageB, but saves 4 + 1 = 5, so it is not
    // wrapped before saving.
    for (Case c : {Case{-1, -1, "StageA", 1}, Case{3, -1, "StageA", 1}, Case{1, -1, "StageB", 2},
                   Case{2, 4, "StageB", 5}})
    {
        SCOPED_TRACE(std::string(c.shown) + " from " + std::to_string(c.stored) + "/" +
                     std::to_string(c.stageNum));
        Unload();
        // The finish of the case before saved a count, which would otherwise pass for a stored one
        // in the case with -1.
        Save().DeleteKey("StageCount");
        if (c.stored >= 0)
            Save().SetInt("StageCount", c.stored);
        LoadRound(c.stageNum);
        Transform& stage = StageManager::Instance()->GetTransform();
        // Just the chosen template is built, as the stage manager's single child.
        ASSERT_EQ(stage.ChildCount(), 1);
        EXPECT_EQ(stage.GetChild(0)->GetGameObject().Name(), c.shown);
        GameFlow().GameFinish();
        EXPECT_EQ(Save().GetInt("StageCount", -1), c.savedAfter);
    }
}

TEST_F(GameRound, TheScreenStaysWhiteUntilTheFieldIsReadyAndThenFadesIn)
{
    LoadRound(-1, "ThreeGrassRows");
    BaseSystem::FadeManager* fade = BaseSystem::FadeManager::instance();
    ASSERT_NE(fade, nullptr);
    // Checked before each frame, so the white cover has to hold from the first frame after loading
    // until the field is ready.
    while (!Builder().IsReady())
    {
        EXPECT_EQ(fade->fadeColor(), Rgba(1, 1, 1, 1));
        Frame();
    }
    // 66 frames are 1.1 s, a little more than the fade takes.
    Frames(66);
    EXPECT_FALSE(fade->IsDisp()) << "a 1 s fade-in after the field is ready";
}

TEST_F(GameRound, ReloadAskedTwiceFadesOnceAndLoadsTheSceneOnce)
{
    LoadCounter::Register();
    LoadCounter::loads = 0;
    ASSERT_TRUE(SceneManager::LoadSceneImmediately("ReloadTest"));
    Frames(70); // past the start's fade-in
    BaseSystem::FadeManager* fade = BaseSystem::FadeManager::instance();
    // A handle turns empty when its object is destroyed, which is how the reload is noticed below.
    // A plain pointer would dangle after it.
    Handle<GameManager> first(GameManager::Instance());
    first->GameReload();
    // 0.2 s into the fade the cover is partly opaque and the old scene still stands, so the second
    // request reaches the same controller.
    Frames(12);
    const float alpha = fade->fadeColor().a;
    EXPECT_GT(alpha, 0.2f);
    first->GameReload();
    Frame();
    EXPECT_GE(fade->fadeColor().a, alpha) << "the second request does not start another fade";
    // A fade begun anew by the second request would still be running now, and `first` would not be
    // empty yet.
    Frames(20); // 0.55 s after the first request
    EXPECT_FALSE(first) << "the scene was loaded again";
    EXPECT_EQ(LoadCounter::loads, 2);
    // Two more seconds leave time for a late second load, which would raise the count to 3.
    Frames(120);
    EXPECT_EQ(LoadCounter::loads, 2);
    EXPECT_NE(GameManager::Instance(), nullptr);
}
