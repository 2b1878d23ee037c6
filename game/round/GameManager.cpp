/*
 * Drives one round from the covered screen to the reload. Co_Start lifts the cover once the field
 * is ready, GameStart opens the round, Update watches the standing tiles and calls GameFinish, and
 * GameReload loads the scene again. m_isGamePlay and m_isGameEnd gate the sampling, and the Count
 * methods stop at the end flag, but AddScore looks at neither. m_gameStartTime stays negative
 * until GameStart, which is how GameFinish tells a played game from a field that ran down early.
 */
#include "game/round/GameManager.h"

#include "app/services/DeviceVibration.h"
#include "app/services/FadeManager.h"
#include "app/services/LocalSaveData.h"
#include "app/services/Utils.h"
#include "game/comfort/ComfortSettings.h"
#include "game/field/BreakObjectManager.h"
#include "game/mowers/PlayerObj.h"
#include "game/rivals/RecentResults.h"
#include "game/round/AnalyticsClient.h"
#include "game/round/MowerNumber.h"
#include "game/round/RankingManager.h"
#include "game/round/RankingOrder.h"
#include "game/round/StageManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/time/Time.h"
#include "platform/scene/SceneManager.h"

using namespace Platform;

namespace Pellora
{

namespace
{
constexpr Rgba WHITE{1, 1, 1, 1};
constexpr float FADE_IN_TIME = 1.0f;
constexpr float RELOAD_FADE_TIME = 0.5f;
} // namespace

void GameManager::Describe(TypeBuilder<GameManager>& t)
{
    t.Field("m_player", &GameManager::m_player);
    t.Field("m_playerScore", &GameManager::m_playerRecord).DontChange();
    t.Field("m_npcScore", &GameManager::m_npcRecords);
    t.Field("m_isGamePlay", &GameManager::m_isGamePlay);
    t.Field("m_joyStick", &GameManager::m_joyStick);
    t.Invokable("GameStart", &GameManager::GameStart);
    t.Invokable("GameReload", &GameManager::GameReload);
}

void GameManager::Start()
{
    StartCoroutine(Co_Start());
}

Task GameManager::Co_Start()
{
    // The reload's white cover is still up when this scene starts: keep it.
    if (auto* fade = BaseSystem::FadeManager::instance(); fade && !fade->IsDisp())
        fade->FadeOut(WHITE, 0.0f);
    m_breakObjectManager = BreakObjectManager::Instance();
    // The instance is asked for again each frame, so a field manager that appears late is still
    // found. Until one reports ready, the cover stays up and m_fieldShown stays false.
    while (!m_breakObjectManager || !m_breakObjectManager->IsReady())
    {
        co_await WaitForNextFrame{};
        m_breakObjectManager = BreakObjectManager::Instance();
    }
    if (auto* fade = BaseSystem::FadeManager::instance())
        fade->FadeIn(WHITE, FADE_IN_TIME);
    m_fieldShown = true;
    m_fieldShownTime = Time::GameTime();
}

bool GameManager::IsFieldBuilding() const
{
    // False also before Co_Start has found a field, so false alone does not mean that the field is
    // built; IsFieldShown answers that.
    const BreakObjectManager* field = m_breakObjectManager.Get();
    return field && !field->IsReady();
}

void GameManager::Update()
{
    BreakObjectManager* field = m_breakObjectManager.Get();
    // IsReady comes first because a half-built field may also hold 9 or fewer tiles. m_isGamePlay
    // is not asked, so a field can finish before the countdown ends.
    if (field && field->IsReady() && field->Count() <= FINISH_COUNT)
        GameFinish();
    // Counting down through 0 itself: a cool-down that lands on exactly 0
    // would otherwise stop there and block every later vibration.
    if (m_vibTime >= 0.0f)
        m_vibTime -= Time::DeltaTime();
    // The frame that finishes the game is not sampled, since GameFinish above has already set
    // m_isGameEnd.
    if (m_isGamePlay && !m_isGameEnd)
    {
        m_round.Sample(Time::DeltaTime());
        if (field)
            m_round.NoteStanding(field->Count(), field->MaxCount(), Time::GameTime());
    }
}

void GameManager::FixedUpdate()
{
    if (m_isGamePlay && !m_isGameEnd)
        m_round.SampleStep(Time::DeltaTime());
}

void GameManager::GameStart()
{
    // A repeated call during play would move the start time, restart the tally and send a second
    // event.
    if (m_isGamePlay)
        return;
    m_isGamePlay = true;
    int32_t count = 0;
    // Falls back to the instance when Co_Start has not stored a field yet. With neither, the game
    // still starts and the event reports a count of 0.
    if (BreakObjectManager* field =
            m_breakObjectManager.Get() ? m_breakObjectManager.Get() : BreakObjectManager::Instance())
    {
        field->SetMaxCount();
        count = field->MaxCount();
    }
    m_gameStartTime = Time::GameTime();
    // When the field ran down before the countdown ended, GameFinish has already closed the tally,
    // and it must not be opened again.
    if (!m_isGameEnd)
        m_round.Start(m_gameStartTime);
    AnalyticsClient::GameStarted(count);
}

void GameManager::GameFinish()
{
    // Update calls this every frame while so few tiles stand; without the guard each frame would
    // advance the saved level and append the ranking again.
    if (m_isGameEnd)
        return;

    // Keeps the value from before the increment, so analytics reports the level just played: with
    // 4 stored, 4 is sent. It stays 0 without a save store.
    int level = 0;
    if (MirvoLib::LocalSaveData* save = MirvoLib::LocalSaveData::instance())
    {
        level = save->GetInt(std::string(BreakObjectManager::LEVEL_KEY), 0);
        save->SetInt(std::string(BreakObjectManager::LEVEL_KEY), MirvoLib::Utils::IncrementSaturated(level));
    }
    else
        Log::Error("GameManager: no save store; the level is not advanced (is the system manager created?)");

    if (StageManager* stage = StageManager::Instance())
        stage->SaveStageCount();

    m_isGamePlay = false;
    m_isGameEnd = true;
    m_isRankingFixed = m_gameStartTime >= 0.0f;

    // The position in totals is the mower number: the player at 0, then the computer mower with Id
    // 0 at 1, and so on. The test for id 0 at the front below relies on this.
    std::vector<int32_t> totals;
    totals.push_back(m_playerRecord.Total());
    for (const MowerScore& npc : m_npcRecords)
        totals.push_back(npc.Total());
    const std::vector<RankingManager::RankData> ranking = RankingOrder::Rank(totals);
    // The rivals of the next rounds follow how this one went; a field that finished before its game
    // started says nothing of the player.
    if (m_isRankingFixed && !ranking.empty())
        RecentResults::Add(ranking.front().id == 0);

    // The order matters: SetRankingBar reads the entries just added and notes a player win, and
    // PlayClearEffect acts on that note.
    if (RankingManager* rankingManager = RankingManager::Instance())
    {
        rankingManager->NowGameRanking().insert(rankingManager->NowGameRanking().end(), ranking.begin(),
                                                ranking.end());
        rankingManager->SetRankingBar();
        rankingManager->OnObj();
        rankingManager->PlayClearEffect();
    }

    m_round.Finish(Time::GameTime());
    // Without a start the length is 0; subtracting the -1 marker at 20 s would report 21 s.
    float gameTime = m_gameStartTime >= 0.0f ? Time::GameTime() - m_gameStartTime : 0.0f;
    AnalyticsClient::GameFinished(level, ranking, m_round, static_cast<float>(PlayerScore()), gameTime);

    if (GameObject* joystick = m_joyStick.Get())
        joystick->SetActive(false);
}

void GameManager::GameReload()
{
    // A non-zero Id marks a reload already under way, so a second press cannot start another fade
    // and scene load.
    if (m_reloadTask.Id() != 0)
        return;
    m_reloadTask = StartCoroutine(Co_Reload());
}

Task GameManager::Co_Reload()
{
    if (auto* fade = BaseSystem::FadeManager::instance())
    {
        // Awaited so that the scene changes only under full white, which the new scene's Co_Start
        // then keeps up. Without a fade manager the scene loads at once.
        TaskHandle fadeOut = StartCoroutine(fade->Co_FadeOut(WHITE, RELOAD_FADE_TIME));
        co_await fadeOut;
    }
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

PlayerObj* GameManager::Player() const
{
    return m_player.Get();
}

GameObject* GameManager::JoyStick() const
{
    return m_joyStick.Get();
}

void GameManager::SetPlayer(PlayerObj* player)
{
    m_player = player;
}

const MowerScore& GameManager::Score(int num) const
{
    // Static, so that a reference can be returned for an unknown number. References to real
    // records last only while m_npcRecords keeps its size.
    static const MowerScore none;
    if (num == 0)
        return m_playerRecord;
    // Testing num < 1 first keeps num - 1 from wrapping to a huge index in the cast. With three
    // records, 3 reads index 2 and 4 gets the empty score.
    if (num < 1 || static_cast<size_t>(num - 1) >= m_npcRecords.size())
        return none;
    return m_npcRecords[static_cast<size_t>(num - 1)];
}

int32_t GameManager::GetScore(int num) const
{
    return Score(num).Total();
}

void GameManager::AddScore(GameObject* user, int point, int type)
{
    AddScore(user, point, ScoreKindOf(type));
}

void GameManager::AddScore(GameObject* user, int point, ScoreKind kind)
{
    if (!user)
        return;
    if (user->CompareTag("Player"))
    {
        m_playerRecord.Add(kind, point);
        return;
    }
    // The computer mowers' records are indexed by their own Id.
    const int id = MowerNumber::NpcId(user);
    // Id 1 credits record 1, which Score returns as mower number 2. Points for an object that is
    // no mower, or for an Id past the records, are dropped.
    if (id >= 0 && static_cast<size_t>(id) < m_npcRecords.size())
        m_npcRecords[static_cast<size_t>(id)].Add(kind, point);
}

void GameManager::Vibration()
{
    // Update counts this down: from 0.1 with frames of 0.04 s it passes 0.06 and 0.02, and at
    // -0.02 the next vibration may run.
    if (m_vibTime < 0.0f)
    {
        // Through the player's vibration setting; the cool-down runs either way.
        ComfortSettings::Vibrate(MirvoLib::DeviceVibration::VibType::Small);
        m_vibTime = VIBRATION_COOL_TIME;
    }
}

void GameManager::CountCut(const GameObject* user, bool flower)
{
    // m_isGamePlay is passed on rather than tested, so cuts made before the start reach the tally
    // too.
    if (!m_isGameEnd)
        m_round.Cut(MowerNumber::Of(user), flower, Time::GameTime(), m_isGamePlay);
}

void GameManager::CountGem(const GameObject* user)
{
    if (!m_isGameEnd)
        m_round.GemTaken(MowerNumber::Of(user));
}

void GameManager::CountGoal(bool fromField)
{
    if (!m_isGameEnd)
        m_round.GoalChosen(fromField);
}

void GameManager::CountGemPopped()
{
    if (!m_isGameEnd)
        m_round.GemPopped();
}

const MowerTally& GameManager::Tally(int num) const
{
    return m_round.Mower(num);
}

} // namespace Pellora
