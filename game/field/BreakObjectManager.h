#pragma once
#include "app/SingletonComponent.h"
#include "game/field/FieldLayout.h"
#include "game/field/GrassGrid.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/runtime/Assert.h"
#include "platform/math/Vec2.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Pellora
{

class GrassObj;

/// The field builder: builds the level's pattern of grass and flower tiles
/// over several frames when the scene starts (a grass rectangle takes its
/// frame, a big one more, so that no frame does more than BUILD_BUDGET of
/// work) and then holds the count of uncut grass tiles, which the tiles keep
/// up to date themselves. Ready only once the whole field is built.
/// Per-scene singleton.
///
/// A pattern is a template whose direct children are fill rectangles: position
/// = centre and tile height, local scale = size along x and z. A child named
/// exactly "Grass" is filled with grass; any other name with flowers, which
/// first clear the grass already placed under them. Data the build cannot use
/// (see FieldLayout and CheckData) is logged, one line each, and left out; the
/// field still becomes ready.
class BreakObjectManager : public BaseSystem::SingletonComponent<BreakObjectManager>
{
public:
    /// Save store key of the level number.
    static constexpr std::string_view LEVEL_KEY = "level";
    /// Index of the grass tile template in the tile templates.
    static constexpr int GRASS_OBJ = 0;
    /// Index of the flower tile template.
    static constexpr int FLOWER_OBJ = 1;
    /// Radius and length of the cast that clears the grass under a flower.
    static constexpr float FLOWER_CLEAR_RADIUS = 0.2f;
    static constexpr float FLOWER_CLEAR_DISTANCE = 10.0f;
    /// Work units one frame of the build may do: a grass tile costs GRASS_TILE_COST, a flower
    /// (its cast, the grass it clears, the tile) FLOWER_TILE_COST. About 3 ms at 8 us a grass tile.
    static constexpr int32_t BUILD_BUDGET = 256;
    static constexpr int32_t GRASS_TILE_COST = 1;
    static constexpr int32_t FLOWER_TILE_COST = 4;

    /// First frame: starts the build (replaces the base step; ready comes at the build's end).
    void Start() override;
    /// The build task: reads the level, picks the pattern, fills the rectangles.
    Platform::Task Create();
    /// Every problem of this builder's scene data that the build would refuse or work round, one
    /// line each naming the field, or the pattern file and the rectangle (--check-data). Builds a
    /// copy of each pattern and tile template to look at, and destroys them again.
    std::vector<std::string> CheckData();

    /// Uncut grass tiles on the field (flowers never count).
    int32_t Count() const { return m_count; }
    void SetCount(int32_t count) { m_count = count; }
    /// The grass count when the game started.
    int32_t MaxCount() const { return m_maxCount; }
    /// Takes the current count as the starting count.
    void SetMaxCount() { m_maxCount = m_count; }
    /// The level number read when the build started.
    int32_t Level() const { return m_level; }
    /// The pattern index the level selected (-1 before the build).
    int32_t PatternIndex() const { return m_patternIndex; }
    /// The level patterns the scene lists: the fields repeat every this many levels.
    size_t PatternCount() const { return m_patternObj.size(); }
    /// A tile destroyed under a flower has left the count (called from its destruction step).
    void RemovalDone()
    {
        PELLORA_ASSERT(m_pendingRemovals > 0, "a removal reported done that was never marked");
        --m_pendingRemovals;
    }
    /// The longest frame of the finished build, in milliseconds of its own work (0 before).
    double BuildMsMax() const { return m_buildMsMax; }
    /// Where grass still stands, for cheap nearest-tile searches.
    const GrassGrid& Grid() const { return m_grid; }
    GrassGrid& Grid() { return m_grid; }

    static void Describe(Platform::TypeBuilder<BreakObjectManager>& t);

private:
    /// What the build can use of the settings, with a line for each problem.
    struct SettingsCheck
    {
        std::vector<std::string> problems;
        bool grassTile = false;
        bool flowerTile = false;
    };
    SettingsCheck CheckSettings();
    std::string TileTemplateProblem(int templateIndex);
    bool SpaceIsValid() const;
    std::string PatternFile(size_t index) const;
    /// Builds a copy of pattern `index` under the builder, its rectangles deactivated and read
    /// into `rects`; nullptr when it cannot be built.
    Platform::GameObject* BuildPattern(size_t index, std::vector<FieldLayout::Input>& rects);
    void FinishBuild(double buildMsMax);
    void ClearGrassUnder(Platform::Vec3 point);
    void PlaceTile(int templateIndex, Platform::Vec3 point);

    std::vector<Platform::TemplateRef> m_breakObjDatas;
    std::vector<Platform::Handle<Platform::GameObject>> m_creatRect;
    Platform::Vec2 m_space;
    std::vector<Platform::TemplateRef> m_patternObj;
    uint32_t m_layerMask = 0;
    int32_t m_level = 0;
    int32_t m_count = 0;
    int32_t m_maxCount = 0;
    int32_t m_patternIndex = -1;
    int32_t m_pendingRemovals = 0;
    double m_buildMsMax = 0.0;
    GrassGrid m_grid;
};

} // namespace Pellora
