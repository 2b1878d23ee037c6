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
    /// Seconds over which the player's velocity is smoothed, and the speed above which it counts as moving.
    static constexpr float VELOCITY_SMOOTHING = 0.25f;
    static constexpr float MOVING_SPEED = 0.5f;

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
    /// The usable standing tile within `reach` this mower is least behind on, or nullptr.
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

    struct Other
    {
        Platform::Handle<Platform::Transform> body;
        Platform::Handle<CharaBase> rival; ///< set for a computer mower, whose goal and speed can be read
        Platform::Vec3 lastPosition;
        Platform::Vec3 velocity; ///< smoothed, world units per second
    };

    std::vector<Other> m_others;
    mutable std::vector<Runner> m_runners; ///< reused: a search asks for the lead of hundreds of tiles
    float m_speed = 0.0f;
    float m_playerSpeed = 0.0f;
};

} // namespace Pellora
