#pragma once
#include "game/round/MowerScore.h"
#include "game/round/RoundTally.h"
#include "game/round/ScoreKind.h"

#include "app/SingletonComponent.h"
#include "platform/core/data/ComponentRegistry.h"
#include <cstdint>
#include <vector>

namespace Pellora
{

class BreakObjectManager;
class PlayerObj;

/// The round flow (the game flow controller): runs one game of the game scene.
/// It covers the screen until the field is built, keeps the four mowers' scores
/// (grass and other points apart), finishes the game when 9 or fewer grass
/// tiles stand, and reloads the scene behind a white fade on request. Per-scene
/// singleton.
///
/// Mower numbers: 0 the player, 1..3 the computer mowers whose Id is 0..2.
class GameManager : public BaseSystem::SingletonComponent<GameManager>
{
public:
    /// Grass tiles left at which the game ends.
    static constexpr int32_t FINISH_COUNT = 9;
    /// Seconds of game time between two vibrations for the player's cuts.
    static constexpr float VIBRATION_COOL_TIME = 0.1f;

    /// First frame: covers the screen, waits for the field, fades in.
    void Start() override;
    /// Every frame: the finish test and the vibration cool-down.
    void Update() override;
    /// Every physics step while the game runs: the distance each mower drove, for the round's figures.
    void FixedUpdate() override;

    /// Starts the game (the countdown calls it at zero); a second call does nothing.
    void GameStart();
    /// The end-of-game sequence; acts once per scene.
    void GameFinish();
    /// Fades to white and reloads the scene; later calls are ignored.
    void GameReload();
    /// Total score of mower number `num` (0 player, 1..3 computer mowers); 0 for other numbers.
    int32_t GetScore(int num) const;
    /// Credits `point` to the mower `user` by its tag: type 0 to its grass score, others to its other score.
    void AddScore(Platform::GameObject* user, int point, int type);
    /// Credits `point` to the mower `user` by its tag, to the part of `kind`.
    void AddScore(Platform::GameObject* user, int point, ScoreKind kind);
    /// The score of mower number `num` in its two parts; an empty one for other numbers.
    const MowerScore& Score(int num) const;
    /// Counts a cut tile for the mower `user` (by its tag, as AddScore credits it); not after the finish.
    void CountCut(const Platform::GameObject* user, bool flower);
    /// Counts a taken gem for the mower `user`; not after the finish.
    void CountGem(const Platform::GameObject* user);
    /// Counts a gem thrown out of a cut tile; not after the finish.
    void CountGemPopped();
    /// Counts a computer mower's new grass goal: reported by its search sphere, or found on the field's
    /// grid; not after the finish.
    void CountGoal(bool fromField);
    /// The tally of mower number `num` (0 player, 1..3 computer mowers).
    const MowerTally& Tally(int num) const;
    /// The round's figures: every mower's tally and the gems.
    const RoundTally& Round() const { return m_round; }

    /// Vibrates for the player's cut unless the cool-down runs.
    void Vibration();
    /// The reload: waits for the white fade-out, then loads the active scene again.
    Platform::Task Co_Reload();

    /// The player's total (other + grass score).
    int32_t PlayerScore() const { return m_playerRecord.Total(); }
    /// The player's points from cut tiles.
    int32_t PlayerGrassScore() const { return m_playerRecord.grass; }
    PlayerObj* Player() const;
    void SetPlayer(PlayerObj* player);
    bool IsGamePlay() const { return m_isGamePlay; }
    void SetIsGamePlay(bool isGamePlay) { m_isGamePlay = isGamePlay; }
    bool IsGameEnd() const { return m_isGameEnd; }
    /// Whether the scene's field builder is still building the field (the countdown waits for it).
    bool IsFieldBuilding() const;
    void SetIsGameEnd(bool isGameEnd) { m_isGameEnd = isGameEnd; }
    /// A game was played and has finished: its ranking stands, so nothing more is cut or taken.
    /// (A field that finishes before its game has started keeps cutting, as before.)
    bool IsRankingFixed() const { return m_isRankingFixed; }

    /// Whether the field is built and the cover has begun to fade in (the countdown may start).
    bool IsFieldShown() const { return m_fieldShown; }
    /// Game time (seconds) at which the cover began to lift off the built field; negative before.
    float FieldShownTime() const { return m_fieldShownTime; }

    /// The scene object of the on-screen joystick, or nullptr.
    Platform::GameObject* JoyStick() const;
    /// Game time (seconds) at GameStart, or a negative value before it.
    float GameStartTime() const { return m_gameStartTime; }

    static void Describe(Platform::TypeBuilder<GameManager>& t);

private:
    Platform::Task Co_Start();

    Platform::Handle<PlayerObj> m_player;
    // One score record per mower: the player's, and one per computer mower by its Id.
    // Scene data gives their other points as "m_playerScore" and "m_npcScore".
    MowerScore m_playerRecord;
    std::vector<MowerScore> m_npcRecords = std::vector<MowerScore>(3);
    RoundTally m_round;
    bool m_isGamePlay = false;
    Platform::Handle<BreakObjectManager> m_breakObjectManager;
    bool m_isGameEnd = false;
    Platform::TaskHandle m_reloadTask;
    Platform::Handle<Platform::GameObject> m_joyStick;
    float m_vibTime = -1.0f;
    float m_gameStartTime = -1.0f;
    bool m_fieldShown = false;
    float m_fieldShownTime = -1.0f;
    bool m_isRankingFixed = false;
};

} // namespace Pellora
