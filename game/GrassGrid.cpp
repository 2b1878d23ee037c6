/*
 * Sorts grass tiles by position into square cells on the x/z plane and counts those still
 * standing, per cell and in total. Add hands back a slot (cell and index) that SetStanding and
 * Remove later take to find the tile again. Removed entries stay in place as blanks, so the other
 * slots keep their meaning until Reset rebuilds the cells.
 */
#include "game/GrassGrid.h"

#include "game/GrassObj.h"

#include <algorithm>
#include <cmath>

namespace Pellora
{

void GrassGrid::Reset(float minX, float minZ, float maxX, float maxZ)
{
    m_minX = minX;
    m_minZ = minZ;
    // The extra cell covers the far edge: a span of 2.5 cells gives 3 columns, a span of zero
    // gives 1.
    m_width = std::max(1, static_cast<int32_t>(std::floor((maxX - minX) / CELL_SIZE)) + 1);
    m_depth = std::max(1, static_cast<int32_t>(std::floor((maxZ - minZ) / CELL_SIZE)) + 1);
    m_cells.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_depth), Cell{});
    m_standing = 0;
}

int32_t GrassGrid::CellX(float x) const
{
    return std::clamp(static_cast<int32_t>(std::floor((x - m_minX) / CELL_SIZE)), 0, m_width - 1);
}

int32_t GrassGrid::CellZ(float z) const
{
    return std::clamp(static_cast<int32_t>(std::floor((z - m_minZ) / CELL_SIZE)), 0, m_depth - 1);
}

GrassGrid::Slot GrassGrid::Add(GrassObj& tile, Platform::Vec3 position)
{
    if (m_cells.empty())
        Reset(position.x, position.z, position.x, position.z);
    // Row by row: with a width of 10, column 3 in row 2 is cell 23.
    const int32_t cell = CellZ(position.z) * m_width + CellX(position.x);
    Cell& c = m_cells[static_cast<size_t>(cell)];
    c.entries.push_back({position.x, position.z, Platform::Handle<GrassObj>(&tile), true});
    ++c.standing;
    ++m_standing;
    return {cell, static_cast<int32_t>(c.entries.size() - 1)};
}

GrassObj* GrassGrid::FindNearest(Platform::Vec3 from) const
{
    return FindNearest(from, [](const GrassObj&) { return true; });
}

void GrassGrid::SetStanding(Slot slot, bool standing)
{
    if (!slot.IsValid() || static_cast<size_t>(slot.cell) >= m_cells.size())
        return;
    Cell& c = m_cells[static_cast<size_t>(slot.cell)];
    if (static_cast<size_t>(slot.index) >= c.entries.size())
        return;
    Entry& e = c.entries[static_cast<size_t>(slot.index)];
    // A repeated state must not change the counts twice.
    if (e.tile.IsUnset() || e.standing == standing)
        return;
    e.standing = standing;
    const int32_t change = standing ? 1 : -1;
    c.standing += change;
    m_standing += change;
}

void GrassGrid::Remove(Slot slot)
{
    // Must precede the handle's reset: SetStanding ignores blank entries, so the counts would stay
    // one too high.
    SetStanding(slot, false);
    if (!slot.IsValid() || static_cast<size_t>(slot.cell) >= m_cells.size())
        return;
    Cell& c = m_cells[static_cast<size_t>(slot.cell)];
    if (static_cast<size_t>(slot.index) < c.entries.size())
        c.entries[static_cast<size_t>(slot.index)].tile.Reset();
}

} // namespace Pellora
