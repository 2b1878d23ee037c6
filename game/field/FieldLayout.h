#pragma once
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Pellora
{

/// The tiles a level pattern asks for, counted per rectangle in whole numbers
/// before any tile is placed, and checked. Pure arithmetic, no scene objects:
/// the field builder places what it plans, and --check-data refuses what it
/// reports, so the game and the check never disagree.
///
/// A rectangle's grid runs from its low corner (centre − size/2 + half a tile)
/// to its high corner (centre + size/2 − half a tile), both inclusive, one
/// tile every `space`; a size of 1 gives one tile at the centre, a size below
/// 1 none. Counting with a small tolerance keeps a tile that single-precision
/// rounding would otherwise lose.
class FieldLayout
{
public:
    /// Tiles one field may hold; a rectangle that would pass it is left out.
    static constexpr int64_t MAX_TILES = 40'000;
    /// How far from the origin (x and z, world units) a tile may stand; beyond it a
    /// float can no longer tell neighbouring tiles apart.
    static constexpr double MAX_COORDINATE = 100'000.0;
    /// The widest field (x and z, world units); it bounds the grass grid's size.
    static constexpr double MAX_EXTENT = 1'000.0;
    /// Fraction of a step by which a rectangle may fall short and still get the tile.
    static constexpr double COUNT_TOLERANCE = 1e-3;
    /// The exact name of a grass rectangle; any other name makes flowers.
    static constexpr std::string_view GRASS_NAME = "Grass";

    /// A fill rectangle as the pattern instance holds it (world position, local scale).
    struct Input
    {
        std::string name;
        Platform::Vec3 position;
        Platform::Vec3 scale;
    };

    /// One rectangle's plan: where its first tile stands and how many follow.
    struct Rect
    {
        int32_t index = 0; ///< child index in the pattern
        std::string name;
        bool isGrass = false;
        bool skipped = false; ///< left out (see the problems)
        int32_t columns = 0;  ///< tiles along x
        int32_t rows = 0;     ///< tiles along z
        double firstX = 0.0;
        double firstZ = 0.0;
        float y = 0.0f;
        int64_t TileCount() const { return skipped ? 0 : int64_t{columns} * rows; }
    };

    /// A problem found in the pattern, as one line naming the file and the rectangle.
    struct Problem
    {
        std::string text;
        bool leavesOut = false; ///< the rectangle is not built (else the build goes on as the data says)
        bool isWarning = false; ///< the data may mean it; the build follows it
    };

    /// Plans the rectangles of the pattern in `file` (for messages) with the tile spacing `space`,
    /// which must be finite and greater than 0 on both axes.
    static FieldLayout Plan(std::string file, const std::vector<Input>& rects, Platform::Vec2 space);
    /// Tiles along one axis of a rectangle of `size` with one tile every `step` (step > 0); may be
    /// far beyond what a field holds, so it is not a tile index.
    static double TilesAlong(double size, double step);
    /// True for a rectangle whose object was given no name.
    static bool IsUnnamed(std::string_view name);
    /// A number as the field's messages print it ("2e+07", "0.5").
    static std::string Number(double value);

    const std::vector<Rect>& Rects() const { return m_rects; }
    const std::vector<Problem>& Problems() const { return m_problems; }
    /// The point of the tile in `column` (along x) and `row` (along z) of `rect`.
    Platform::Vec3 TilePoint(const Rect& rect, int32_t column, int32_t row) const;
    /// Tiles that will be placed, all and grass only.
    int64_t TileCount() const { return m_tiles; }
    int64_t GrassTileCount() const { return m_grassTiles; }
    /// The area the placed tiles cover (a point at the origin when none is placed).
    float MinX() const { return m_minX; }
    float MinZ() const { return m_minZ; }
    float MaxX() const { return m_maxX; }
    float MaxZ() const { return m_maxZ; }

private:
    void CheckRect(Rect& rect, const Input& input);
    void LeaveOutStrays(const std::vector<Input>& inputs);
    void CapTiles(const std::vector<Input>& inputs);
    void LeaveOut(Rect& rect, const Input& input, const std::string& why);
    std::string Describe(const Rect& rect, const Input& input) const;
    double LastX(const Rect& rect) const
    {
        return rect.firstX + (rect.columns - 1) * static_cast<double>(m_space.x);
    }
    double LastZ(const Rect& rect) const
    {
        return rect.firstZ + (rect.rows - 1) * static_cast<double>(m_space.y);
    }

    std::string m_file;
    Platform::Vec2 m_space;
    std::vector<Rect> m_rects;
    std::vector<Problem> m_problems;
    int64_t m_tiles = 0;
    int64_t m_grassTiles = 0;
    float m_minX = 0.0f;
    float m_minZ = 0.0f;
    float m_maxX = 0.0f;
    float m_maxZ = 0.0f;
};

} // namespace Pellora
