#pragma once
#include "game/CharaBase.h"
#include "platform/math/Vec3.h"

#include <cstdint>

namespace Platform
{
class NavMeshAgent;
class SphereCollider;
} // namespace Platform

namespace Pellora
{

class GrassObj;

/// A computer mower: drives on a navigation agent toward one goal at a time
/// (an uncut grass tile or a gem), widens its search sphere while it has none,
/// and looks a short way ahead for uncut flowers to steer around. Its sensor
/// (NpcSensor, on the search sphere) sets the goals.
class NpcObj : public CharaBase
{
public:
    /// Growth of the search radius per second, in multiples of the base radius.
    static constexpr float SEARCH_GROWTH_PER_SECOND = 3.0f;
    /// Growth factor above which the first step with a goal shrinks the sphere back.
    static constexpr float SEARCH_SHRINK_THRESHOLD = 1.1f;
    /// The flower look-ahead: sphere radius, height above the mower, reach ahead and sideways.
    static constexpr float LOOK_RADIUS = 0.4f;
    static constexpr float LOOK_HEIGHT = 0.2f;
    static constexpr float LOOK_AHEAD = 3.0f;
    static constexpr float LOOK_SIDEWAYS = 10.0f;
    /// Sideways distance of the detour point past a flower.
    static constexpr float DETOUR_DISTANCE = 3.0f;
    /// A goal tile or detour point closer than this counts as reached.
    static constexpr float REACH_DISTANCE = 1.0f;

    /// Before the first frame: the player's speed, the base set-up, the agent.
    void Start() override;
    /// Every physics step: goal upkeep, flower look-ahead, the move along the agent.
    void FixedUpdate() override;

    /// Index of this computer mower (0..2); scores are credited under it.
    int Id() const { return m_id; }
    /// The current goal (a grass tile's or a gem's transform), or nullptr.
    Platform::Transform* Target() const { return m_target.Get(); }
    void SetTarget(Platform::Transform* target) { m_target = target; }
    /// The goal's grass tile, or nullptr when the goal is a gem (or there is none).
    GrassObj* TargetGrass() const;
    void SetTargetGrass(GrassObj* grass);
    /// True while the goal's object exists.
    bool HasTarget() const { return m_target.Get() != nullptr; }

    /// The current search radius, and the base it grows from.
    float SearchRange() const { return m_searchRange; }
    float SearchRangeBase() const { return m_searchRangeBase; }
    /// The detour point past a flower; zero means none.
    Platform::Vec3 DetourPoint() const { return m_offset; }
    void SetDetourPoint(Platform::Vec3 point) { m_offset = point; }

    static void Describe(Platform::TypeBuilder<NpcObj>& t);

private:
    /// Step 4.2: drops a gem goal in front of an uncut flower and picks a sideways tile or a detour.
    void LookAheadForFlowers(Platform::Vec3 position);
    void SetSearchRadius(float radius);

    int m_id = 0;
    float m_searchRange = 5.0f;
    float m_searchRangeBase = 5.0f;
    float m_srRange = 1.0f;
    Platform::Handle<Platform::Transform> m_target;
    Platform::Handle<GrassObj> m_targetGrass;
    Platform::Handle<Platform::SphereCollider> m_sphereCollider;
    Platform::Handle<Platform::NavMeshAgent> m_agent;
    uint32_t m_layerMask = 0;
    Platform::Vec3 m_offset;
};

} // namespace Pellora
