#pragma once
#include "game/round/GemTally.h"
#include "game/round/MowerNumber.h"
#include "game/round/MowerTally.h"

#include "platform/core/objects/Handle.h"
#include "platform/math/Vec3.h"

#include <array>
#include <cstdint>

namespace Platform
{
class Transform;
}

namespace Pellora
{

/// The figures of one round beside the scores: per mower number (0 the player,
/// 1..3 the computer mowers) the cuts, gems, time outside the fenced field, the
/// longest stretch without a cut and the top speed; the round's gems; how the
/// computer mowers chose their grass goals; and how long the last tenth of the
/// grass took. Owned by the game flow controller, which feeds it; only what
/// happens while the game runs counts toward the times.
class RoundTally
{
public:
    /// Mowers in a round: the player and three computer mowers.
    static constexpr int MOWERS = MowerNumber::MOWERS;
    /// Game seconds of one window of the top speed (the distance a mower drives in it, over it).
    static constexpr float SPEED_WINDOW = 0.5f;
    /// Share of the starting grass that still stands when the last tenth begins.
    static constexpr float LAST_TENTH = 0.1f;

    /// The game starts at game time `now`: finds the mowers by their tags and starts every idle stretch.
    void Start(float now);
    /// Every frame while the game runs: adds `dt` to the outside time of every mower outside the field.
    void Sample(float dt);
    /// Every physics step of `step` seconds while the game runs: the distance each mower drove, by
    /// whole windows of SPEED_WINDOW.
    void SampleStep(float step);
    /// The standing grass `count` of the starting `maxCount` at game time `now`: notes when the last
    /// tenth begins (90 % of the starting grass cut).
    void NoteStanding(int32_t count, int32_t maxCount, float now);
    /// A computer mower took a new grass goal: reported by its search sphere, or found on the field's grid.
    void GoalChosen(bool fromField) { ++(fromField ? m_goalsFromField : m_goalsBySensor); }
    /// The game finishes at `now`: closes every idle stretch and settles the lost gems.
    void Finish(float now);

    /// Mower `num` cut a tile at `now`; `running` tells whether the game runs (only then it ends an idle
    /// stretch).
    void Cut(int num, bool flower, float now, bool running);
    /// Mower `num` took a gem.
    void GemTaken(int num);
    /// A gem was thrown out of a cut tile.
    void GemPopped() { ++m_gems.popped; }

    /// The tally of mower number `num`; an empty one for other numbers.
    const MowerTally& Mower(int num) const;
    const std::array<MowerTally, MOWERS>& Mowers() const { return m_mowers; }
    /// The round's gems (lost is settled by Finish).
    const GemTally& Gems() const { return m_gems; }
    /// Grass goals the computer mowers took from their search spheres, and from the field's grid.
    int GoalsBySensor() const { return m_goalsBySensor; }
    int GoalsFromField() const { return m_goalsFromField; }
    /// Seconds from the start of the last tenth to the finish (settled by Finish; 0 when it never began).
    float LastTenthSeconds() const { return m_lastTenthSeconds; }

private:
    std::array<MowerTally, MOWERS> m_mowers{};
    std::array<Platform::Handle<Platform::Transform>, MOWERS> m_bodies{};
    /// The window under way: where each mower was at the last step, how far it has gone in it.
    std::array<Platform::Vec3, MOWERS> m_lastPositions{};
    std::array<float, MOWERS> m_windowDistance{};
    float m_windowTime = 0.0f;
    GemTally m_gems;
    int m_goalsBySensor = 0;
    int m_goalsFromField = 0;
    float m_lastTenthFrom = -1.0f;
    float m_lastTenthSeconds = 0.0f;
};

} // namespace Pellora
