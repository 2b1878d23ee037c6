#pragma once
#include "platform/core/objects/Handle.h"
#include "platform/math/Vec3.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace Pellora
{

class GrassObj;

/// A coarse grid over the field that knows where grass still stands, kept up
/// to date by the tiles themselves as they break, grow back or go away. It
/// answers "the nearest standing grass tile" by searching rings of cells
/// outward, so the cost follows the distance to the answer, not the 40,000
/// tiles of a big field. Owned by the field builder. Flowers are only counted
/// per cell, so that a look for uncut flowers nearby can be skipped where there are none.
class GrassGrid
{
public:
    /// Side of one cell in world units.
    static constexpr float CELL_SIZE = 4.0f;
    /// Cells the grid may hold (about 2 MB); a wider area gets larger cells instead.
    static constexpr int64_t MAX_CELLS = 65'536;

    /// Where a tile sits in the grid; kept by the tile to report its changes in O(1).
    struct Slot
    {
        int32_t cell = -1;
        int32_t index = -1;
        bool IsValid() const { return cell >= 0; }
    };

    /// Empties the grid and sizes it to cover x in minX..maxX and z in minZ..maxZ, with cells of
    /// CELL_SIZE, or larger ones where that would take more than MAX_CELLS (a bound that is not
    /// finite counts as 0). Returns false when the cells had to grow.
    bool Reset(float minX, float minZ, float maxX, float maxZ);
    /// Side of one cell as sized by the last Reset.
    float CellSize() const { return m_cellSize; }
    /// Cells in the grid, and how many across (x) and deep (z) they lie.
    size_t CellCount() const { return m_cells.size(); }
    int32_t Columns() const { return m_width; }
    int32_t Rows() const { return m_depth; }
    /// Adds a standing tile at `position` (tiles outside the covered area go to the nearest edge cell).
    Slot Add(Platform::Handle<GrassObj> tile, Platform::Vec3 position);
    /// Marks the tile cut (false) or standing again (true).
    void SetStanding(Slot slot, bool standing);
    /// Takes the tile out for good (it is being destroyed).
    void Remove(Slot slot);
    /// Standing tiles in the grid.
    int32_t StandingCount() const { return m_standing; }

    /// Counts an uncut flower at `position` whose collider reaches `reach` from it on the ground plane.
    Slot AddFlower(Platform::Vec3 position, float reach);
    /// The flower counted in `slot` was cut or went away (false), or grew back (true).
    void SetFlowerStanding(Slot slot, bool standing);
    /// A flower tile the grid does not count stands in the scene (placed by hand, not by the field):
    /// from now on every place may have flowers.
    void NoteUncountedFlower() { m_uncountedFlowers = true; }
    /// Whether an uncut flower's collider may come within `reach` of `at` on the ground plane
    /// (by whole cells, so it may say yes where there is none, never no where there is one).
    bool MayHaveFlowerNear(Platform::Vec3 at, float reach) const;

    /// Accepts every tile: FindNearest's default.
    struct AnyTile
    {
        bool operator()(const GrassObj&) const { return true; }
    };
    /// The standing tile nearest to `from` on the ground plane that `accept` agrees to, or nullptr.
    /// (A template, also with the default, so that the grid needs no more of a tile than its handle.)
    template <class Accept = AnyTile> GrassObj* FindNearest(Platform::Vec3 from, Accept&& accept = {}) const;
    /// Calls `visit(tile)` for every standing tile, cell by cell.
    template <class Visit> void ForEachStanding(Visit&& visit) const;
    /// Calls `visit(tile, column, row)` for every standing tile with the cell it lies in.
    template <class Visit> void ForEachStandingByCell(Visit&& visit) const;
    /// Calls `visit(tile, x, z)` for every standing tile whose ground position lies in x minX..maxX and
    /// z minZ..maxZ, looking only at the cells that box touches, until `visit` returns false.
    template <class Visit>
    void ForEachStandingIn(float minX, float minZ, float maxX, float maxZ, Visit&& visit) const;

private:
    struct Entry
    {
        float x = 0.0f;
        float z = 0.0f;
        Platform::Handle<GrassObj> tile;
        bool standing = false;
    };
    struct Cell
    {
        std::vector<Entry> entries;
        int32_t standing = 0;
        int32_t flowers = 0; ///< uncut flowers
    };

    /// Whether `slot` is a standing-or-cut grass tile of this grid (false for a tile it never held).
    bool HoldsTile(Slot slot) const;
    /// Whether `slot` is a flower counted in this grid.
    bool HoldsFlower(Slot slot) const;
    int32_t CellX(float x) const;
    int32_t CellZ(float z) const;

    std::vector<Cell> m_cells;
    int32_t m_width = 0;
    int32_t m_depth = 0;
    float m_minX = 0.0f;
    float m_minZ = 0.0f;
    float m_cellSize = CELL_SIZE;
    int32_t m_standing = 0;
    int32_t m_flowers = 0;
    float m_flowerReach = 0.0f;      ///< the widest reach of a counted flower
    bool m_uncountedFlowers = false; ///< kept across Reset: the hand-placed flower is still there
};

template <class Accept> GrassObj* GrassGrid::FindNearest(Platform::Vec3 from, Accept&& accept) const
{
    if (m_standing == 0 || m_cells.empty())
        return nullptr;
    const int32_t cx = CellX(from.x);
    const int32_t cz = CellZ(from.z);
    const int32_t maxRing = std::max({cx, cz, m_width - 1 - cx, m_depth - 1 - cz});
    GrassObj* best = nullptr;
    float bestSqr = std::numeric_limits<float>::max();
    for (int32_t ring = 0; ring <= maxRing; ++ring)
    {
        for (int32_t z = cz - ring; z <= cz + ring; ++z)
        {
            if (z < 0 || z >= m_depth)
                continue;
            // Inner rows of the ring only have their two end cells.
            const bool edgeRow = z == cz - ring || z == cz + ring;
            const int32_t step = edgeRow || ring == 0 ? 1 : 2 * ring;
            for (int32_t x = cx - ring; x <= cx + ring; x += step)
            {
                if (x < 0 || x >= m_width)
                    continue;
                const Cell& cell = m_cells[static_cast<size_t>(z * m_width + x)];
                if (cell.standing == 0)
                    continue;
                for (const Entry& e : cell.entries)
                {
                    if (!e.standing)
                        continue;
                    const float dx = e.x - from.x;
                    const float dz = e.z - from.z;
                    const float sqr = dx * dx + dz * dz;
                    if (sqr >= bestSqr)
                        continue;
                    if (GrassObj* tile = e.tile.Get(); tile && accept(*tile))
                    {
                        best = tile;
                        bestSqr = sqr;
                    }
                }
            }
        }
        // Every cell of the next ring is at least `ring` whole cells away.
        const float reach = static_cast<float>(ring) * m_cellSize;
        if (best && bestSqr <= reach * reach)
            break;
    }
    return best;
}

template <class Visit> void GrassGrid::ForEachStanding(Visit&& visit) const
{
    for (const Cell& cell : m_cells)
        if (cell.standing > 0)
            for (const Entry& e : cell.entries)
                if (e.standing)
                    if (GrassObj* tile = e.tile.Get())
                        visit(*tile);
}

template <class Visit> void GrassGrid::ForEachStandingByCell(Visit&& visit) const
{
    for (int32_t z = 0; z < m_depth; ++z)
        for (int32_t x = 0; x < m_width; ++x)
            if (const Cell& cell = m_cells[static_cast<size_t>(z * m_width + x)]; cell.standing > 0)
                for (const Entry& e : cell.entries)
                    if (e.standing)
                        if (GrassObj* tile = e.tile.Get())
                            visit(*tile, x, z);
}

template <class Visit>
void GrassGrid::ForEachStandingIn(float minX, float minZ, float maxX, float maxZ, Visit&& visit) const
{
    if (m_standing == 0 || m_cells.empty() || !(minX <= maxX) || !(minZ <= maxZ))
        return;
    for (int32_t z = CellZ(minZ); z <= CellZ(maxZ); ++z)
        for (int32_t x = CellX(minX); x <= CellX(maxX); ++x)
        {
            const Cell& cell = m_cells[static_cast<size_t>(z * m_width + x)];
            if (cell.standing == 0)
                continue;
            for (const Entry& e : cell.entries)
                if (e.standing && e.x >= minX && e.x <= maxX && e.z >= minZ && e.z <= maxZ)
                    if (GrassObj* tile = e.tile.Get(); tile && !visit(*tile, e.x, e.z))
                        return;
        }
}

} // namespace Pellora
