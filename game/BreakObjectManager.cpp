/*
 * Builds the playing field from a pattern template and tracks the grass on it. Start launches a
 * coroutine that reads the level, picks a pattern, collects its rectangles and fills them in child
 * order with grass or flower tiles. Flowers first destroy the grass below them; those tiles stay
 * in the count until their destruction runs, so a separate pending number bridges the gap. The
 * base class's Start is held back until the build ends.
 */
#include "game/BreakObjectManager.h"

#include "app/services/LocalSaveData.h"
#include "game/AnalyticsClient.h"
#include "game/GrassObj.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <limits>

using namespace Platform;

namespace Pellora
{

void BreakObjectManager::Describe(TypeBuilder<BreakObjectManager>& t)
{
    t.Field("m_breakObjDatas", &BreakObjectManager::m_breakObjDatas);
    t.Field("m_space", &BreakObjectManager::m_space);
    t.Field("m_patternObj", &BreakObjectManager::m_patternObj);
    t.Field("m_layerMask", &BreakObjectManager::m_layerMask);
    t.Field("m_count", &BreakObjectManager::m_count).DontChange();
    t.Field("m_maxCount", &BreakObjectManager::m_maxCount).DontChange();
}

void BreakObjectManager::Start()
{
    StartCoroutine(Create());
}

Task BreakObjectManager::Create()
{
    int32_t level = 0;
    if (MirvoLib::LocalSaveData* save = MirvoLib::LocalSaveData::instance())
        level = save->GetInt(std::string(LEVEL_KEY), 0);
    else
        Log::Error("BreakObjectManager: no save store; building level 0 (is the system manager created?)");
    m_level = level;

    if (m_patternObj.empty() || m_breakObjDatas.size() < 2)
    {
        Log::Error("BreakObjectManager on '" + Name() +
                   "': needs at least one pattern in m_patternObj and the grass and flower templates in "
                   "m_breakObjDatas; the field stays empty");
        // Still runs the base step, so that whatever waits for the builder to be ready is not left
        // waiting on an empty field.
        SingletonComponent<BreakObjectManager>::Start();
        co_return;
    }
    // Written as a negated comparison so that NaN is caught too. A step of 0 would keep the fill
    // loops below from ever ending.
    if (!(m_space.x > 0.0f) || !(m_space.y > 0.0f))
    {
        Log::Error("BreakObjectManager on '" + Name() +
                   "': m_space must be greater than 0 on both axes; using (1, 1)");
        m_space = {1.0f, 1.0f};
    }

    // A negative level is outside the data model; fold it into the pattern range all the same.
    const int32_t n = static_cast<int32_t>(m_patternObj.size());
    // With five patterns, level 7 gives 2. Level -1 gives a remainder of -1, which becomes 4 after
    // adding 5, so the index is never negative.
    m_patternIndex = ((level % n) + n) % n;
    GameObject* pattern = Instantiate(m_patternObj[static_cast<size_t>(m_patternIndex)], &GetTransform());

    m_creatRect.clear();
    if (pattern)
    {
        Transform& root = pattern->GetTransform();
        for (int i = 0; i < root.ChildCount(); ++i)
        {
            GameObject& rect = root.GetChild(i)->GetGameObject();
            m_creatRect.emplace_back(&rect);
            // The rectangles only describe areas. Switched off, they can still be read for name,
            // position and scale below.
            rect.SetActive(false);
        }
    }
    // Has to come before the first tile is placed, because tiles attach themselves to the field as
    // they are created.
    ResetGridBounds();

    const Vec3 half{0.5f, 0.5f, 0.5f}; // half of the (1, 1, 1) tile
    for (size_t r = 0; r < m_creatRect.size(); ++r)
    {
        // Looked up again on each pass, since the build pauses between rectangles and an object
        // may be gone by then.
        GameObject* rect = m_creatRect[r].Get();
        if (!rect)
            continue;
        const bool isGrass = rect->Name() == "Grass";
        const Vec3 p = rect->GetTransform().Position();
        const Vec3 s = rect->GetTransform().LocalScale();
        // Moves the bounds in by half a tile so that tiles stay inside the rectangle. A width of 4
        // centred on 0 runs from -1.5 to 1.5, which is four tiles at a spacing of 1. A rectangle
        // narrower than one tile gets none.
        const Vec3 lo = p - s / 2.0f + half;
        const Vec3 hi = p + s / 2.0f - half;
        for (float z = lo.z; z <= hi.z; z += m_space.y)
            for (float x = lo.x; x <= hi.x; x += m_space.x)
            {
                const Vec3 q{x, p.y, z};
                if (isGrass)
                    PlaceTile(GRASS_OBJ, q);
                else
                {
                    // Clears only grass that already stands, so in a pattern the grass rectangles
                    // must come before the flowers that overlap them.
                    ClearGrassUnder(q);
                    PlaceTile(FLOWER_OBJ, q);
                }
            }
        // Spreads the cost of grass over frames; flower rectangles go straight on to the next one.
        if (isGrass)
        {
            co_await WaitForEndOfFrame{};
            co_await WaitForEndOfFrame{};
        }
    }

    SingletonComponent<BreakObjectManager>::Start();
    // Tiles destroyed under the last flowers leave the count at this frame's
    // clean-up point; the line reports the count the game will start from.
    AnalyticsClient::FieldReady(m_level, m_patternIndex, m_count - m_pendingRemovals,
                                static_cast<int64_t>(Time::FrameCount()));
}

void BreakObjectManager::PlaceTile(int templateIndex, Vec3 point)
{
    // Drawn before the tile is created, so a failed tile still uses up one random number.
    const int yaw = Random::Range(-180, 180);
    GameObject* tile = Instantiate(m_breakObjDatas[static_cast<size_t>(templateIndex)], point,
                                   Quat::Euler(0.0f, static_cast<float>(yaw), 0.0f), &GetTransform());
    if (!tile)
        return;
    GrassObj* grass = tile->GetComponent<GrassObj>();
    if (templateIndex == GRASS_OBJ)
        ++m_count;
    if (grass)
        grass->AttachToField(*this);
}

void BreakObjectManager::ClearGrassUnder(Vec3 point)
{
    std::vector<RaycastHit> hits =
        Physics::SphereCastAll(point, FLOWER_CLEAR_RADIUS, Vec3::Down(), FLOWER_CLEAR_DISTANCE, m_layerMask,
                               QueryTriggerInteraction::Collide);
    for (const RaycastHit& hit : hits)
    {
        Collider* collider = hit.collider;
        if (!collider)
            continue;
        GrassObj* grass = collider->GetGameObject().GetComponentInParent<GrassObj>();
        if (!grass)
        {
            Log::Warning("BreakObjectManager: the flower cast hit '" + collider->Name() +
                         "', which has no grass tile; keep only tiles on the layers of m_layerMask");
            continue;
        }
        // A tile hit twice before the clean-up point leaves the count only once (in its OnDestroy).
        if (grass->Type() == GrassObj::GrassType::Normal)
        {
            if (grass->MarkRemovedByField())
                ++m_pendingRemovals;
            Destroy(grass->GetGameObject());
        }
    }
}

void BreakObjectManager::ResetGridBounds()
{
    // Starts with the bounds inside out, so the first rectangle replaces all four. If they are
    // still reversed after the loop, there was no rectangle and the grid gets a zero-sized area.
    float minX = std::numeric_limits<float>::max();
    float minZ = minX;
    float maxX = -minX;
    float maxZ = -minX;
    for (const auto& handle : m_creatRect)
        if (GameObject* rect = handle.Get())
        {
            const Vec3 p = rect->GetTransform().Position();
            const Vec3 s = rect->GetTransform().LocalScale();
            minX = std::min(minX, p.x - s.x / 2.0f);
            maxX = std::max(maxX, p.x + s.x / 2.0f);
            minZ = std::min(minZ, p.z - s.z / 2.0f);
            maxZ = std::max(maxZ, p.z + s.z / 2.0f);
        }
    if (minX > maxX)
        minX = maxX = minZ = maxZ = 0.0f;
    m_grid.Reset(minX, minZ, maxX, maxZ);
}

} // namespace Pellora
