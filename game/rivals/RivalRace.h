#pragma once
#include "platform/core/objects/Handle.h"
#include "platform/math/Vec3.h"

#include <functional>
#include <vector>

namespace Platform
{
class GameObject;
class Transform;
} // namespace Platform

namespace Pellora
{

class CharaBase;
class GrassGrid;
class GrassObj;

/// How a computer mower judges the race for grass: which tiles another mower
/// gets to first, by time, by where the others are heading and by the swath
/// their blades take, and which tile to go for when every tile is somebody
/// else's. Held by a computer mower that searches the field; looks only, moves nothing.
class RivalRace
{
public:
    /// A tile another mower reaches this much sooner (in the time this mower takes for it) is theirs.
    static constexpr float CONTEST_MARGIN = 1.0f;
    /// How far along the way it faces the player counts as heading, and how far beside its way a
    /// mower's blade takes the grass.
    static constexpr float HEADING_REACH = 4.0f;
    static constexpr float SWATH = 3.0f;
    /// How far round its goal the grass is a computer mower's once it gets there first.
    static constexpr float CLAIM_REACH = 6.0f;
    /// Seconds over which the player's velocity is smoothed, and the speed above which it counts as moving.
    static constexpr float VELOCITY_SMOOTHING = 0.25f;
    static constexpr float MOVING_SPEED = 0.5f;

    /// A patch is a cell of the field's grid with the eight round it. Tiles this mower is first to in
    /// a patch count up to PATCH_FULL (more make a patch no better), those it is first to by less than
    /// SURE_LEAD seconds less; tiles another mower is first to count CONTESTED_SURE, fading to nothing
    /// BEHIND_TIME seconds behind. A patch is worth that count over the seconds to its nearest counted
    /// tile and PATCH_LEAD_IN more (a lone tile close by beats a far patch only when it is very close),
    /// and over 1 + (seconds / PATCH_FAR_TIME) squared: a trip across the field is seldom worth it.
    static constexpr int PATCH_FULL = 12;
    static constexpr float PATCH_LEAD_IN = 1.0f;
    static constexpr float PATCH_FAR_TIME = 4.0f;
    static constexpr float SURE_LEAD = 1.0f;
    static constexpr float CONTESTED_SURE = 0.1f;
    static constexpr float BEHIND_TIME = 3.0f;

    /// Which tiles this mower may take (not the ones it has just given up on).
    using Usable = std::function<bool(const GrassObj&)>;

    /// Notes every other mower (root objects tagged "Player" or "NPC" other than `self`).
    void Track(const Platform::GameObject& self);
    /// This mower's speed and the player's, in world units per second.
    void SetSpeeds(float mine, float player);
    /// Every physics step: notes how the mowers without a goal to read (the player) move.
    void Observe(float step);

    /// Seconds by which this mower, from `from`, gets to `tile` before any other mower (negative: after).
    float Lead(Platform::Vec3 tile, Platform::Vec3 from) const;
    /// Whether another mower clearly gets to `tile` first.
    bool IsContested(Platform::Vec3 tile, Platform::Vec3 from) const;
    /// The nearest usable standing tile that nobody else gets to first, or nullptr.
    GrassObj* NearestOurs(const GrassGrid& grid, Platform::Vec3 from, const Usable& usable) const;
    /// The tile to head for when nothing near is this mower's: the nearest counted tile, from `from`, of
    /// the patch worth the most (see PATCH_FULL); nullptr when no usable tile counts (every one claimed
    /// round another's goal, or far behind). Looks through every standing tile.
    GrassObj* PatchToWin(const GrassGrid& grid, Platform::Vec3 from, const Usable& usable) const;
    /// The usable standing tile within `reach` this mower is least behind on, or nullptr; a tile within
    /// CLAIM_REACH of the goal of a computer mower that gets there first only when there is no other.
    /// Looks through every standing tile: for late in a round, when the nearest ones are all taken.
    GrassObj* LeastBehind(const GrassGrid& grid, Platform::Vec3 from, float reach,
                          const Usable& usable) const;

private:
    /// What Lead needs of another mower, the same for every tile of one search.
    struct Runner
    {
        Platform::Vec3 position;
        float speed = 0.0f;
        bool hasGoal = false;  ///< a computer mower on its way: passes `goal` first
        bool hasAhead = false; ///< the player: `ahead` is where it heads
        Platform::Vec3 goal;
        float toGoal = 0.0f;
        Platform::Vec3 ahead;
    };

    /// Fills m_runners from the mowers as they are now.
    void TakeRunners() const;
    /// Lead against the runners taken last.
    float LeadOverRunners(Platform::Vec3 tile, Platform::Vec3 from) const;
    /// Whether `tile` lies within CLAIM_REACH of the goal of a runner that gets to that goal before this
    /// mower, from `from`, gets to the tile.
    bool ClaimedByRunners(Platform::Vec3 tile, Platform::Vec3 from) const;

    struct Other
    {
        Platform::Handle<Platform::Transform> body;
        Platform::Handle<CharaBase> rival; ///< set for a computer mower, whose goal and speed can be read
        Platform::Vec3 lastPosition;
        Platform::Vec3 velocity; ///< smoothed, world units per second
    };

    std::vector<Other> m_others;
    /// A grid cell's share of PatchToWin: what its tiles count, and the nearest of them.
    struct Patch
    {
        float sure = 0.0f;
        float nearest = 0.0f;
        GrassObj* tile = nullptr;
    };

    mutable std::vector<Runner> m_runners; ///< reused: a search asks for the lead of hundreds of tiles
    mutable std::vector<Patch> m_patches;  ///< reused: one per grid cell
    float m_speed = 0.0f;
    float m_playerSpeed = 0.0f;
};

} // namespace Pellora
