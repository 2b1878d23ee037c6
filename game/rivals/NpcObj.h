#pragma once
#include "game/mowers/CharaBase.h"
#include "game/rivals/RivalRace.h"
#include "platform/math/Vec3.h"

#include <cstdint>
#include <vector>

namespace Platform
{
class GameObject;
class NavMeshAgent;
class Rigidbody;
class SphereCollider;
} // namespace Platform

namespace Pellora
{

class GrassGrid;
class GrassObj;
struct RivalLevel;

/// A computer mower: drives on a navigation agent toward one goal at a time
/// (an uncut grass tile or a gem), widens its search sphere while it has none,
/// and looks a short way ahead for uncut flowers to steer around. Its sensor
/// (NpcSensor, on the search sphere) sets the goals.
///
/// Beyond the plain chase it gives up what it cannot get: a goal it brings no
/// nearer for GIVE_UP_TIME, or that the navigation mesh cannot reach, is left
/// and ignored for IGNORE_TIME; a grass tile it has turned away from twice for
/// flowers is then taken flowers and all (grass can even stand where a flower
/// stands). Once the game has finished it stands still. A difficulty curve in
/// the scene (RivalDifficulty) may set its speed, search and look-ahead by level.
class NpcObj final : public CharaBase
{
public:
    /// Growth of the search radius per second, in multiples of the base radius.
    static constexpr float SEARCH_GROWTH_PER_SECOND = 3.0f;
    /// Growth factor above which the first step with a goal shrinks the sphere back.
    static constexpr float SEARCH_SHRINK_THRESHOLD = 1.1f;
    /// The flower look-ahead: sphere radius, height above the mower, default reach ahead, reach sideways.
    static constexpr float LOOK_RADIUS = 0.4f;
    static constexpr float LOOK_HEIGHT = 0.2f;
    static constexpr float LOOK_AHEAD = 3.0f;
    static constexpr float LOOK_SIDEWAYS = 10.0f;
    /// Sideways distance of the detour point past a flower.
    static constexpr float DETOUR_DISTANCE = 3.0f;
    /// A goal tile or detour point closer than this counts as reached.
    static constexpr float REACH_DISTANCE = 1.0f;
    /// Default chance per physics step that a gem in reach replaces the current goal.
    static constexpr float GEM_SWITCH_CHANCE = 0.4f;
    /// A goal not brought PROGRESS_DISTANCE nearer within GIVE_UP_TIME seconds is left for IGNORE_TIME.
    static constexpr float PROGRESS_DISTANCE = 0.5f;
    static constexpr float GIVE_UP_TIME = 3.0f;
    static constexpr float IGNORE_TIME = 5.0f;
    /// Share of the starting grass left at or below which every search looks over the field's grid, the
    /// mower drives at the player's speed (with catch-up) and leaves the gems.
    static constexpr float FEW_LEFT = 0.2f;
    /// Half the side of the square round a mower in which standing grass counts as near: with none there
    /// it leaves the gems and goes for the grass.
    static constexpr float GRASS_NEAR = 10.0f;
    /// Seconds without a cut after which a mower takes its goals from the field and heads for the patch
    /// worth the most (RivalRace::PatchToWin) rather than the nearest tile it keeps losing.
    static constexpr float STRANDED_TIME = 5.0f;
    /// Bases of the search radius beyond which a racing mower (one with a nearest-goal share) stops
    /// widening its sphere and looks over the field instead.
    static constexpr float SPHERE_REACH = 3.0f;
    /// The nearest tile nobody else gets to first is taken when it lies within this much of the search
    /// (world units); beyond, the mower heads for the patch it wins the most grass in.
    static constexpr float NEAR_ENOUGH = 12.0f;
    /// Turns away from flowers since the last cut of grass after which the mower drives through them to its
    /// goal.
    static constexpr int FLOWER_TURN_LIMIT = 2;

    /// Before the first frame: the player's speed, the level's difficulty, the base set-up, the agent.
    void Start() override;
    /// Every physics step: the goal (searching for one, or keeping it), the flower look-ahead, then
    /// driving along the agent.
    void FixedUpdate() override;

    /// Index of this computer mower (0..2); scores are credited under it.
    int Id() const { return m_id; }
    /// The current goal (a grass tile's or a gem's transform), or nullptr.
    Platform::Transform* Target() const override { return m_target.Get(); }
    void SetTarget(Platform::Transform* target) { m_target = target; }
    /// The goal's grass tile, or nullptr when the goal is a gem (or there is none).
    GrassObj* TargetGrass() const;
    void SetTargetGrass(GrassObj* grass);
    /// True while the goal's object exists.
    bool HasTarget() const { return m_target.Get() != nullptr; }
    /// Whether the sensor should pass over `goal` for now (given up on it a moment ago).
    bool IsIgnored(const Platform::GameObject& goal) const;
    /// A gem in reach (reported by the sensor, or seen by the mower itself while its sphere is off):
    /// the goal at once without one, else over the current goal with the gem chance; passed over once
    /// few tiles are left.
    void OfferGem(Platform::GameObject& gem);
    /// Whether the search sphere reports goals. A mower that takes every grass goal from the field's
    /// grid switches it off and looks for gems in reach itself.
    bool SphereSenses() const { return m_sphereSenses; }

    /// The current search radius, and the base it grows from.
    float SearchRange() const { return m_searchRange; }
    float SearchRangeBase() const { return m_searchRangeBase; }
    /// The detour point past a flower; zero means none.
    Platform::Vec3 DetourPoint() const { return m_offset; }
    void SetDetourPoint(Platform::Vec3 point) { m_offset = point; }
    /// How far ahead of the mower the nearest-goal search measures from.
    static constexpr float NEAREST_FROM_AHEAD = 1.0f;
    /// Seconds between two looks whether a goal found on the field has become somebody else's.
    static constexpr float REVIEW_INTERVAL = 0.5f;

    /// How far ahead the flower look-ahead reaches (0 turns it off).
    float LookAhead() const { return m_lookAhead; }
    /// Chance per physics step that a gem in reach replaces the current goal.
    float GemChance() const { return m_gemChance; }
    /// The grass goal to take when the sensor reports `reported` and the mower has none: that tile,
    /// or, with the chance of the difficulty's nearest-goal share, the nearest standing tile in reach
    /// that no other mower is clearly nearer to.
    GrassObj& ChooseGrassGoal(GrassObj& reported) const;
    /// The search sphere reported a standing grass tile while the mower has no goal: the goal
    /// ChooseGrassGoal picks becomes the mower's.
    void OnGrassReported(GrassObj& reported);
    /// Takes speed, search, look-ahead and gem interest from a difficulty step (before Start).
    void ApplyDifficulty(const RivalLevel& level);

    static void Describe(Platform::TypeBuilder<NpcObj>& t);

private:
    struct Ignored
    {
        Platform::Handle<Platform::GameObject> goal;
        float until = 0.0f;
    };

    /// Goal choice without a goal: a look over the field (by the nearest-goal share), else the search
    /// sphere widens.
    void SearchForGoal(float step);
    /// Goal choice, the first step with a goal: the next search draws again, the sphere shrinks back.
    void EndSearch();
    /// Goal choice with a goal: drops it when reached or cut, hands it over when somebody else gets there
    /// first, gives it up when it comes no nearer; false when it did any of these (no destination is set
    /// in that step).
    bool KeepGoal(Platform::Vec3 position);
    /// Driving: the agent's destination, the detour past a flower or the goal (given up when the mesh
    /// cannot reach it).
    void SteerTo(Platform::NavMeshAgent& agent, Platform::Vec3 position);
    /// Driving: the body follows the agent, the wheel spins, the animator hears the speed.
    void Drive(Platform::Rigidbody& body, Platform::NavMeshAgent& agent, Platform::Vec3 position, float step);
    /// Makes `grass` the goal and counts how it was chosen for the round's figures.
    void TakeGrassGoal(GrassObj& grass, bool fromField);
    /// Flower avoidance: drops a gem goal in front of an uncut flower and picks a sideways
    /// tile or a detour.
    void LookAheadForFlowers(Platform::Vec3 position);
    /// How often the mower has turned away from its grass goals for a flower since it last cut grass.
    int FlowerTurns();
    void NoteFlowerTurn();
    /// The detour point past a flower: to the right, or to the left where the right is off the field.
    Platform::Vec3 DetourFrom(Platform::Vec3 position) const;
    void SetSearchRadius(float radius);
    /// Leaves the goal (and any detour) and ignores it for IGNORE_TIME.
    void GiveUp();
    /// Notes the distance to the goal; true when it has not come nearer for GIVE_UP_TIME.
    bool MakesNoProgress(Platform::Vec3 position, Platform::Vec3 goal);
    /// Where field searches measure from: a little ahead of the mower, and the difficulty's outward pull
    /// away from the field's middle.
    Platform::Vec3 SearchFrom() const;
    /// The grass to go for from `from`: the nearest tile no other mower gets to first when it is near,
    /// else the patch where this mower is first to the most grass (RivalRace::PatchToWin).
    GrassObj* GrassToWin(const GrassGrid& grid, Platform::Vec3 from, const RivalRace::Usable& usable) const;
    /// The nearest standing grass within `reach` of `from`, preferring tiles no other mower gets to first.
    GrassObj* NearestGrass(Platform::Vec3 from, float reach) const;
    /// A search by the difficulty's nearest-goal share (or with few tiles left): sets the nearest grass
    /// as the goal at once.
    bool SearchesTheField();
    /// Whether the mower has gone more than STRANDED_TIME without a cut in the game under way.
    bool Stranded() const;
    /// Whether at most FEW_LEFT of the starting grass still stands.
    static bool FewTilesLeft();
    /// Whether grass stands within GRASS_NEAR of `position` on either axis (true without a field).
    static bool GrassNear(Platform::Vec3 position);
    /// With the sphere off: offers every gem within the search radius of `position`.
    void LookForGems(Platform::Vec3 position);
    /// Drives at the catch-up speed while the last cut is more than the catch-up time ago.
    void CatchUp(Platform::NavMeshAgent& agent, const GameManager& game);
    /// Stands still for good once the game has finished.
    void Stop();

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
    float m_lookAhead = LOOK_AHEAD;
    float m_gemChance = GEM_SWITCH_CHANCE;
    float m_speedFactor = 1.0f;
    bool m_searchRangeSet = false; ///< the difficulty set the search radius
    float m_nearestGoal = 0.0f;
    float m_catchUp = 0.0f;
    float m_catchUpSpeed = 1.0f;
    float m_outward =
        0.0f; ///< how far beyond the mower, away from the field's middle, field searches look from
    float m_playerSpeed = 0.0f;
    float m_cruiseSpeed = 0.0f;

    float m_clock = 0.0f;
    float m_nextReview = 0.0f;
    bool m_searchDrawn = false;
    bool m_searchesField = false;
    bool m_sphereSenses = true;
    Platform::Handle<Platform::Transform> m_progressGoal;
    float m_progressDistance = 0.0f;
    float m_progressSince = 0.0f;
    std::vector<Ignored> m_ignored;
    RivalRace m_race;
    int m_flowerTurns = 0;
    int m_cutsAtTurns = -1; ///< the mower's grass cuts when m_flowerTurns was last counted from 0
    std::vector<Platform::GameObject*>
        m_gems; ///< LookForGems' search, kept for its room: read only as filled
    bool m_stopped = false;
};

} // namespace Pellora
