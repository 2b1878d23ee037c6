/*
 * Builds the level's field in a coroutine and then declares it ready. Create reads the saved
 * level, checks the settings, copies one pattern to read its rectangles, lets FieldLayout plan
 * them and places tiles one rectangle after another. Each way out of Create goes through
 * FinishBuild, so an empty field becomes ready too. CheckData shares the settings check,
 * BuildPattern and the planning, but places no tiles. Grass removed for a flower leaves the count
 * later, when its tile is destroyed; m_pendingRemovals bridges that gap.
 */
#include "game/field/BreakObjectManager.h"

#include "app/services/LocalSaveData.h"
#include "game/field/FrameBudget.h"
#include "game/field/GrassObj.h"
#include "game/round/AnalyticsClient.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/Random.h"
#include "platform/core/time/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <cmath>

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
    FrameBudget budget(BUILD_BUDGET);
    // The budget must run only while the build itself works: each co_await has a Pause before it
    // and a Resume after it, otherwise the wait between frames would be measured as build time.
    budget.Resume();
    int32_t level = 0;
    if (MirvoLib::LocalSaveData* save = MirvoLib::LocalSaveData::instance())
        level = save->GetInt(std::string(LEVEL_KEY), 0);
    else
        Log::Error("BreakObjectManager: no save store; building level 0 (is the system manager created?)");
    m_level = level;

    const std::string where = "BreakObjectManager on '" + Name() + "': ";
    const SettingsCheck settings = CheckSettings();
    for (const std::string& problem : settings.problems)
        Log::Error(where + problem);
    // This must follow CheckSettings, which reports the bad spacing with its original numbers;
    // replacing it first would hide the problem.
    if (!SpaceIsValid())
        m_space = {1.0f, 1.0f};
    m_creatRect.clear();
    // Without a pattern or a usable grass tile there is nothing to play on, whereas a bad flower
    // tile only drops the flower rectangles further down.
    if (m_patternObj.empty() || !settings.grassTile)
    {
        budget.Pause();
        FinishBuild(budget.LongestFrameMs());
        co_return;
    }

    // A negative level is outside the data model; fold it into the pattern range all the same.
    const int32_t n = static_cast<int32_t>(m_patternObj.size());
    // With 3 patterns, level 7 gives 7 % 3 = 1. Level -1 gives a remainder of -1 in C++, and
    // adding 3 before the second modulo turns that into 2.
    m_patternIndex = ((level % n) + n) % n;
    std::vector<FieldLayout::Input> inputs;
    GameObject* pattern = BuildPattern(static_cast<size_t>(m_patternIndex), inputs);
    if (!pattern)
    {
        // An empty entry has been reported with the settings.
        if (m_patternObj[static_cast<size_t>(m_patternIndex)])
            Log::Error(where + PatternFile(static_cast<size_t>(m_patternIndex)) +
                       " cannot be built; the field stays empty");
        budget.Pause();
        FinishBuild(budget.LongestFrameMs());
        co_return;
    }
    Transform& root = pattern->GetTransform();
    for (int i = 0; i < root.ChildCount(); ++i)
        m_creatRect.emplace_back(&root.GetChild(i)->GetGameObject());
    const FieldLayout layout =
        FieldLayout::Plan(PatternFile(static_cast<size_t>(m_patternIndex)), inputs, m_space);
    for (const FieldLayout::Problem& problem : layout.Problems())
        Log::Write(problem.isWarning ? LogLevel::Warning : LogLevel::Error, where + problem.text);
    // The grid gets its extents from the plan before the first tile is placed, as PlaceTile
    // attaches tiles to this field.
    m_grid.Reset(layout.MinX(), layout.MinZ(), layout.MaxX(), layout.MaxZ());

    for (const FieldLayout::Rect& rect : layout.Rects())
    {
        if (rect.skipped || (!rect.isGrass && !settings.flowerTile))
            continue;
        for (int32_t row = 0; row < rect.rows; ++row)
            for (int32_t column = 0; column < rect.columns; ++column)
            {
                // Testing before a tile rather than after it means no frame is spent waiting once
                // the last tile of a rectangle is down. A budget of 256 allows for 256 grass tiles
                // or 64 flowers.
                if (budget.IsSpent())
                {
                    budget.Pause();
                    do
                    {
                        co_await WaitForEndOfFrame{};
                        budget.Resume();
                    } while (budget.IsSpent());
                }
                const Vec3 q = layout.TilePoint(rect, column, row);
                if (rect.isGrass)
                {
                    PlaceTile(GRASS_OBJ, q);
                    budget.Spend(GRASS_TILE_COST);
                }
                else
                {
                    // Only grass that already stands can be found here, so a flower rectangle has
                    // to come after the grass it cuts into in the pattern's child order.
                    ClearGrassUnder(q);
                    PlaceTile(FLOWER_OBJ, q);
                    budget.Spend(FLOWER_TILE_COST);
                }
            }
        if (rect.isGrass)
        {
            budget.Pause();
            co_await WaitForEndOfFrame{};
            co_await WaitForEndOfFrame{};
            budget.Resume();
        }
    }
    budget.Pause();
    FinishBuild(budget.LongestFrameMs());
}

// Runs the base Start that BreakObjectManager::Start held back, which is why it has to be the last
// step of a build. The build time is stored first, so it can already be read when the field
// becomes ready.
void BreakObjectManager::FinishBuild(double buildMsMax)
{
    m_buildMsMax = buildMsMax;
    SingletonComponent<BreakObjectManager>::Start();
    // Tiles destroyed under the last flowers leave the count at this frame's
    // clean-up point; the line reports the count the game will start from.
    AnalyticsClient::FieldReady(m_level, m_patternIndex, m_count - m_pendingRemovals,
                                static_cast<int64_t>(Time::FrameCount()), buildMsMax);
}

// Collects the problems of every pattern entry, not just the one the saved level selects. Warnings
// and errors from the plan end up in the same list, without their severity.
std::vector<std::string> BreakObjectManager::CheckData()
{
    SettingsCheck settings = CheckSettings();
    std::vector<std::string> problems = std::move(settings.problems);
    // Uses the same 1 by 1 fallback as Create so that the plan matches the real build, but leaves
    // m_space itself unchanged.
    const Vec2 space = SpaceIsValid() ? m_space : Vec2{1.0f, 1.0f};
    for (size_t i = 0; i < m_patternObj.size(); ++i)
    {
        // CheckSettings has already listed empty entries, so reporting them here would double the
        // line.
        if (!m_patternObj[i])
            continue;
        std::vector<FieldLayout::Input> inputs;
        GameObject* pattern = BuildPattern(i, inputs);
        if (!pattern)
        {
            problems.push_back("m_patternObj[" + std::to_string(i) + "] (" + PatternFile(i) +
                               ") cannot be built; the levels that pick it get an empty field");
            continue;
        }
        const FieldLayout layout = FieldLayout::Plan(PatternFile(i), inputs, space);
        for (const FieldLayout::Problem& problem : layout.Problems())
            problems.push_back(problem.text);
        // The plan works from the copied inputs, so the pattern object is no longer needed once
        // they are read.
        Destroy(*pattern);
    }
    return problems;
}

// Only the two tile flags steer the build. The spacing and empty entry lines are informative,
// since Create handles those cases itself.
BreakObjectManager::SettingsCheck BreakObjectManager::CheckSettings()
{
    SettingsCheck out;
    if (!SpaceIsValid())
        out.problems.push_back("m_space must be a finite number greater than 0 on both axes (it is (" +
                               FieldLayout::Number(m_space.x) + ", " + FieldLayout::Number(m_space.y) +
                               ")); the tiles are placed 1 unit apart");
    if (m_patternObj.empty())
        out.problems.push_back("m_patternObj holds no level pattern; the field stays empty");
    for (size_t i = 0; i < m_patternObj.size(); ++i)
        if (!m_patternObj[i])
            out.problems.push_back("m_patternObj[" + std::to_string(i) +
                                   "] is empty; the levels that pick it get an empty field");
    if (std::string problem = TileTemplateProblem(GRASS_OBJ); !problem.empty())
        out.problems.push_back(problem + "; the field stays empty");
    else
        out.grassTile = true;
    if (std::string problem = TileTemplateProblem(FLOWER_OBJ); !problem.empty())
        out.problems.push_back(problem + "; the flower rectangles are left out");
    else
        out.flowerTile = true;
    return out;
}

// Returns an empty string when the template is usable; CheckSettings turns that into its flags.
// The returned text has no ending, because the consequence differs between grass and flowers and
// the caller appends it.
std::string BreakObjectManager::TileTemplateProblem(int templateIndex)
{
    const auto index = static_cast<size_t>(templateIndex);
    const GrassObj::GrassType expected =
        templateIndex == GRASS_OBJ ? GrassObj::GrassType::Normal : GrassObj::GrassType::Flower;
    const std::string field = "m_breakObjDatas[" + std::to_string(templateIndex) + "], the " +
                              (templateIndex == GRASS_OBJ ? "grass" : "flower") + " tile template";
    if (index >= m_breakObjDatas.size() || !m_breakObjDatas[index])
        return field + ", is missing";
    const std::string named = field + " (" + TemplatePath(m_breakObjDatas[index]) + ")";
    // A copy shows what the template makes, nested templates and overrides included; it never
    // stands on the field (inactive from the start, destroyed at the next clean-up point).
    GameObject* probe = Instantiate(m_breakObjDatas[index], &GetTransform());
    if (!probe)
        return named + ", cannot be built";
    probe->SetActive(false);
    std::string problem;
    // Only the root object is searched, the same place where PlaceTile looks for the component.
    const GrassObj* tile = probe->GetComponent<GrassObj>();
    if (!tile)
        problem = named + ", has no Pellora.GrassObj on its root object";
    else if (tile->Type() != expected)
        problem = named + ", makes " + (expected == GrassObj::GrassType::Normal ? "flowers" : "grass") +
                  " (its m_type must be " + (expected == GrassObj::GrassType::Normal ? "Normal" : "Flower") +
                  ")";
    Destroy(*probe);
    return problem;
}

// FieldLayout divides by the spacing, so zero must be refused along with negative and non-finite
// values.
bool BreakObjectManager::SpaceIsValid() const
{
    return std::isfinite(m_space.x) && std::isfinite(m_space.y) && m_space.x > 0.0f && m_space.y > 0.0f;
}

std::string BreakObjectManager::PatternFile(size_t index) const
{
    if (index >= m_patternObj.size() || !m_patternObj[index])
        return "m_patternObj[" + std::to_string(index) + "]";
    return TemplatePath(m_patternObj[index]) + ".json";
}

// Creates a live object under the builder that the caller owns: Create keeps it and stores handles
// to its children, CheckData destroys it. The inputs are appended in child order, so the rectangle
// index in a FieldLayout message is also the child index.
GameObject* BreakObjectManager::BuildPattern(size_t index, std::vector<FieldLayout::Input>& rects)
{
    if (index >= m_patternObj.size() || !m_patternObj[index])
        return nullptr;
    GameObject* pattern = Instantiate(m_patternObj[index], &GetTransform());
    if (!pattern)
        return nullptr;
    // The rectangles are markers only and are never shown.
    Transform& root = pattern->GetTransform();
    for (int i = 0; i < root.ChildCount(); ++i)
    {
        GameObject& rect = root.GetChild(i)->GetGameObject();
        rect.SetActive(false);
        // The position is in world space but the size is the local scale, so scaling a parent
        // moves the rectangles without changing their planned size.
        rects.push_back({rect.Name(), rect.GetTransform().Position(), rect.GetTransform().LocalScale()});
    }
    return pattern;
}

// Callers must have seen the matching flag from CheckSettings, because the index is used here
// without a fallback.
void BreakObjectManager::PlaceTile(int templateIndex, Vec3 point)
{
    PELLORA_ASSERT(templateIndex >= 0 && static_cast<size_t>(templateIndex) < m_breakObjDatas.size(),
                   "a tile placed from a template the settings check did not find");
    // A random turn in whole degrees about the vertical axis varies the look of the tiles without
    // moving them off their planned points.
    const int yaw = Random::Range(-180, 180);
    GameObject* tile = Instantiate(m_breakObjDatas[static_cast<size_t>(templateIndex)], point,
                                   Quat::Euler(0.0f, static_cast<float>(yaw), 0.0f), &GetTransform());
    if (!tile)
        return;
    GrassObj* grass = tile->GetComponent<GrassObj>();
    // Counted only once the copy exists, so a tile that failed to build cannot leave the count too
    // high. Flowers stay out of it.
    if (templateIndex == GRASS_OBJ)
        ++m_count;
    if (grass)
        grass->AttachToField(*this);
}

// Casts a small sphere straight down from the flower's point and destroys the grass it meets.
// m_count is not touched here; each tile takes itself out when it is destroyed.
void BreakObjectManager::ClearGrassUnder(Vec3 point)
{
    // Triggers are included explicitly, so grass with trigger colliders is found whatever the
    // project's default for queries is.
    std::vector<RaycastHit> hits =
        Physics::SphereCastAll(point, FLOWER_CLEAR_RADIUS, Vec3::Down(), FLOWER_CLEAR_DISTANCE, m_layerMask,
                               QueryTriggerInteraction::Collide);
    for (const RaycastHit& hit : hits)
    {
        Collider* collider = hit.collider;
        if (!collider)
            continue;
        // The collider may sit on a child of the tile, so the search goes up through the parents.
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
            // Neighbouring flowers can cast onto the same tile before it is gone. The mark makes
            // only the first hit add to m_pendingRemovals, which RemovalDone later lowers by one.
            if (grass->MarkRemovedByField())
                ++m_pendingRemovals;
            Destroy(grass->GetGameObject());
        }
    }
}

} // namespace Pellora
