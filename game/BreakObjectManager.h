#pragma once
#include "app/SingletonComponent.h"
#include "game/GrassGrid.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/math/Vec2.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Pellora
{

class GrassObj;

/// The field builder: builds the level's pattern of grass and flower tiles
/// over several frames when the scene starts (one frame per grass rectangle)
/// and then holds the count of uncut grass tiles, which the tiles keep up to
/// date themselves. Ready only once the whole field is built. Per-scene singleton.
///
/// A pattern is a template whose direct children are fill rectangles: position
/// = centre and tile height, local scale = size along x and z. A child named
/// exactly "Grass" is filled with grass; any other name with flowers, which
/// first clear the grass already placed under them.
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

    /// First frame: starts the build (replaces the base step; ready comes at the build's end).
    void Start() override;
    /// The build task: reads the level, picks the pattern, fills the rectangles.
    Platform::Task Create();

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
    /// Grass tiles destroyed under flowers that still count until the next clean-up point.
    int32_t PendingRemovals() const { return m_pendingRemovals; }
    /// A tile destroyed under a flower has left the count (called from its destruction step).
    void RemovalDone() { --m_pendingRemovals; }
    /// Where grass still stands, for cheap nearest-tile searches.
    const GrassGrid& Grid() const { return m_grid; }
    GrassGrid& Grid() { return m_grid; }

    static void Describe(Platform::TypeBuilder<BreakObjectManager>& t);

private:
    void ClearGrassUnder(Platform::Vec3 point);
    void PlaceTile(int templateIndex, Platform::Vec3 point);
    void ResetGridBounds();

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
    GrassGrid m_grid;
};

} // namespace Pellora
