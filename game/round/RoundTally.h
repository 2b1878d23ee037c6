#pragma once
#include "game/round/GemTally.h"
#include "game/round/MowerNumber.h"
#include "game/round/MowerTally.h"

#include "platform/core/objects/Handle.h"

#include <array>

namespace Platform
{
class Transform;
}

namespace Pellora
{

/// The figures of one round beside the scores: per mower number (0 the player,
/// 1..3 the computer mowers) the cuts, gems, time outside the fenced field and
/// the longest stretch without a cut; and the round's gems. Owned by the game
/// flow controller, which feeds it; only what happens while the game runs counts
/// toward the times.
class RoundTally
{
public:
    /// Mowers in a round: the player and three computer mowers.
    static constexpr int MOWERS = MowerNumber::MOWERS;

    /// The game starts at game time `now`: finds the mowers by their tags and starts every idle stretch.
    void Start(float now);
    /// Every frame while the game runs: adds `dt` to the outside time of every mower outside the field.
    void Sample(float dt);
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

private:
    std::array<MowerTally, MOWERS> m_mowers{};
    std::array<Platform::Handle<Platform::Transform>, MOWERS> m_bodies{};
    GemTally m_gems;
};

} // namespace Pellora
