/*
 * Files tiles into square cells on the ground plane and keeps counts per cell and in total, so
 * that searches can pass over empty cells. Grass gets an entry with its position and handle, while
 * flowers only raise a cell's counter. Reset() sizes the cells, Add() and AddFlower() hand out
 * slots, and later changes come back through those slots. Tiles and queries share one clamping
 * rule, so a place outside the area maps to the same edge cell for both.
 */
#include "game/field/GrassGrid.h"

#include "platform/core/runtime/Assert.h"

#include <algorithm>
#include <cmath>

namespace Pellora
{

namespace
{

float FiniteOrZero(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

/// The cell along one axis that `offset` (from the grid's low edge) falls into, 0..cells-1.
int32_t CellAlong(float offset, float cellSize, int32_t cells)
{
    const float at = offset / cellSize;
    if (!(at >= 0.0f)) // below the grid, or not a number
        return 0;
    if (at >= static_cast<float>(cells))
        return cells - 1;
    return std::min(static_cast<int32_t>(at), cells - 1);
}

} // namespace

bool GrassGrid::Reset(float minX, float minZ, float maxX, float maxZ)
{
    minX = FiniteOrZero(minX);
    minZ = FiniteOrZero(minZ);
    // Bounds given the wrong way round count as a span of 0, which still makes one cell.
    const double spanX = std::max(0.0, static_cast<double>(FiniteOrZero(maxX)) - minX);
    const double spanZ = std::max(0.0, static_cast<double>(FiniteOrZero(maxZ)) - minZ);
    auto cellsFor = [&](double size)
    { return (std::floor(spanX / size) + 1.0) * (std::floor(spanZ / size) + 1.0); };
    double size = CELL_SIZE;
    const bool fits = cellsFor(size) <= static_cast<double>(MAX_CELLS);
    if (!fits)
    {
        // The widest span split into as many cells as a square grid of MAX_CELLS has per side.
        const double side = std::floor(std::sqrt(static_cast<double>(MAX_CELLS)));
        // A span of 2000 by 2000 would need 501 * 501 cells of size 4. With 256 cells per side the
        // size becomes 2000 / 255, about 7.84, since the floor plus one adds a cell.
        size = std::max(spanX, spanZ) / (side - 1.0);
        while (cellsFor(size) > static_cast<double>(MAX_CELLS))
            size *= 1.01;
    }
    m_minX = minX;
    m_minZ = minZ;
    m_cellSize = static_cast<float>(size);
    m_width = static_cast<int32_t>(std::floor(spanX / size)) + 1;
    m_depth = static_cast<int32_t>(std::floor(spanZ / size)) + 1;
    // Slots handed out before this no longer stand for their tiles, so the area must be sized
    // before tiles are added.
    m_cells.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_depth), Cell{});
    m_standing = 0;
    m_flowers = 0;
    m_flowerReach = 0.0f;
    return fits;
}

int32_t GrassGrid::CellX(float x) const
{
    return CellAlong(x - m_minX, m_cellSize, m_width);
}

int32_t GrassGrid::CellZ(float z) const
{
    return CellAlong(z - m_minZ, m_cellSize, m_depth);
}

GrassGrid::Slot GrassGrid::Add(Platform::Handle<GrassObj> tile, Platform::Vec3 position)
{
    // A grid that was never sized becomes a single cell at the first tile, and later tiles are
    // clamped into it.
    if (m_cells.empty())
        Reset(position.x, position.z, position.x, position.z);
    const int32_t cell = CellZ(position.z) * m_width + CellX(position.x);
    Cell& c = m_cells[static_cast<size_t>(cell)];
    // Entries are only appended, never erased, so an index in a slot stays right until the next
    // Reset.
    c.entries.push_back({position.x, position.z, tile, true});
    ++c.standing;
    ++m_standing;
    return {cell, static_cast<int32_t>(c.entries.size() - 1)};
}

bool GrassGrid::HoldsTile(Slot slot) const
{
    // A tile put into a scene by hand was never added: it has no slot.
    if (!slot.IsValid())
        return false;
    // A flower's slot has index -1 and fails here.
    const bool given =
        static_cast<size_t>(slot.cell) < m_cells.size() && slot.index >= 0 &&
        static_cast<size_t>(slot.index) < m_cells[static_cast<size_t>(slot.cell)].entries.size();
    PELLORA_ASSERT(given, "a grass tile's slot that this grid never gave out (a flower's, or one kept across "
                          "a Reset)");
    return given;
}

bool GrassGrid::HoldsFlower(Slot slot) const
{
    if (!slot.IsValid())
        return false;
    const bool given = static_cast<size_t>(slot.cell) < m_cells.size();
    PELLORA_ASSERT(given, "a flower's slot that this grid never gave out (one kept across a Reset)");
    return given;
}

void GrassGrid::SetStanding(Slot slot, bool standing)
{
    if (!HoldsTile(slot))
        return;
    Cell& c = m_cells[static_cast<size_t>(slot.cell)];
    Entry& e = c.entries[static_cast<size_t>(slot.index)];
    // A removed tile can't be counted again, and a repeated report changes nothing, so both counts
    // move once per real change.
    if (e.tile.IsUnset() || e.standing == standing)
        return;
    e.standing = standing;
    const int32_t change = standing ? 1 : -1;
    c.standing += change;
    m_standing += change;
}

void GrassGrid::Remove(Slot slot)
{
    // Must come before the handle is cleared: SetStanding ignores an entry without one, and the
    // counts would stay too high.
    SetStanding(slot, false);
    if (HoldsTile(slot))
        m_cells[static_cast<size_t>(slot.cell)].entries[static_cast<size_t>(slot.index)].tile.Reset();
}

GrassGrid::Slot GrassGrid::AddFlower(Platform::Vec3 position, float reach)
{
    if (m_cells.empty())
        Reset(position.x, position.z, position.x, position.z);
    const int32_t cell = CellZ(position.z) * m_width + CellX(position.x);
    ++m_cells[static_cast<size_t>(cell)].flowers;
    ++m_flowers;
    // Never lowered when a flower is cut, so the search may look too far but not too near.
    m_flowerReach = std::max(m_flowerReach, FiniteOrZero(reach));
    return {cell, -1};
}

void GrassGrid::SetFlowerStanding(Slot slot, bool standing)
{
    if (!HoldsFlower(slot))
        return;
    // No state is kept per flower, so the caller must report each change exactly once.
    const int32_t change = standing ? 1 : -1;
    int32_t& flowers = m_cells[static_cast<size_t>(slot.cell)].flowers;
    flowers += change;
    m_flowers += change;
    PELLORA_ASSERT(flowers >= 0 && m_flowers >= 0, "a flower was counted off twice without growing back");
}

bool GrassGrid::MayHaveFlowerNear(Platform::Vec3 at, float reach) const
{
    if (m_uncountedFlowers)
        return true;
    if (m_flowers <= 0 || m_cells.empty())
        return false;
    // With a reach of 1 and a widest flower reach of 0.5, a place at x 4.5 in a grid from 0 with
    // cells of 4 is searched from 3 to 6, which is cells 0 and 1.
    const float r = reach + m_flowerReach;
    // A value that is not a number would clamp to cell 0 and could miss a flower, so the answer is
    // the cautious one.
    if (!std::isfinite(r) || !std::isfinite(at.x) || !std::isfinite(at.z))
        return true;
    // Tiles outside the covered area count in the edge cells, and so do places: both clamp alike.
    for (int32_t z = CellZ(at.z - r); z <= CellZ(at.z + r); ++z)
        for (int32_t x = CellX(at.x - r); x <= CellX(at.x + r); ++x)
            if (m_cells[static_cast<size_t>(z * m_width + x)].flowers > 0)
                return true;
    return false;
}

} // namespace Pellora
