/*
 * Turns a pattern's rectangles into a tile plan without creating any object. Plan first judges
 * each rectangle alone, then drops those too far from the rest, then limits the total tile count,
 * and only afterwards measures the extents and totals of what remains. That order matters, because
 * each stage counts only the tiles the previous ones left. Rejected rectangles stay in the list
 * marked as skipped, with a problem line, so indices keep matching the inputs. Positions are
 * computed in double and narrowed to float at the end.
 */
#include "game/field/FieldLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

using Platform::Vec2;
using Platform::Vec3;

namespace Pellora
{

namespace
{

bool AllFinite(std::initializer_list<float> values)
{
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

/// The point that halves the tiles on each side along one axis (a stray rectangle cannot drag it away).
double WeightedMedian(std::vector<std::pair<double, int64_t>> centres)
{
    // With 40 tiles at 0, 50 at 10 and 20 at 500, the total is 110. The running count reaches 40,
    // then 90, and 2 * 90 passes 110, so the result is 10, where an average would be pulled
    // towards 500. The list must not be empty.
    std::sort(centres.begin(), centres.end());
    int64_t total = 0;
    for (const auto& [at, tiles] : centres)
        total += tiles;
    int64_t seen = 0;
    for (const auto& [at, tiles] : centres)
    {
        seen += tiles;
        if (2 * seen >= total)
            return at;
    }
    return centres.back().first;
}

} // namespace

std::string FieldLayout::Number(double value)
{
    char text[32];
    // %g keeps six significant digits and drops trailing zeros, so 1.50 reads as 1.5 in the
    // messages.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Size 10 at step 1 gives 9 steps and 10 tiles; size 4 at step 2 gives 1.5 steps, rounded down to
// 1, and so 2 tiles. The count stays a double because a huge size could exceed an integer before
// CheckRect has limited it.
double FieldLayout::TilesAlong(double size, double step)
{
    // Whole steps between the two inclusive corners, which lie size − 1 apart.
    const double steps = (size - 1.0) / step;
    // Written as a negated comparison so that NaN also ends up as no tiles. The tolerance keeps a
    // size that rounding left just short of a whole step from losing its last tile.
    if (!(steps >= -COUNT_TOLERANCE))
        return 0.0;
    return std::floor(steps + COUNT_TOLERANCE) + 1.0;
}

bool FieldLayout::IsUnnamed(std::string_view name)
{
    // The loader names an object without a name after its kind.
    return name.empty() || name == "GameObject";
}

FieldLayout FieldLayout::Plan(std::string file, const std::vector<Input>& rects, Vec2 space)
{
    FieldLayout layout;
    layout.m_file = std::move(file);
    layout.m_space = space;
    layout.m_rects.reserve(rects.size());
    for (size_t i = 0; i < rects.size(); ++i)
    {
        Rect& rect = layout.m_rects.emplace_back();
        rect.index = static_cast<int32_t>(i);
        rect.name = rects[i].name;
        // The match is exact and case-sensitive; every other name means flowers.
        rect.isGrass = rects[i].name == GRASS_NAME;
        layout.CheckRect(rect, rects[i]);
    }
    layout.LeaveOutStrays(rects);
    layout.CapTiles(rects);

    // Starting from reversed limits lets the first rectangle with tiles set all four edges.
    double minX = std::numeric_limits<double>::max();
    double minZ = minX;
    double maxX = -minX;
    double maxZ = -minX;
    for (const Rect& rect : layout.m_rects)
    {
        const int64_t tiles = rect.TileCount();
        if (tiles == 0)
            continue;
        layout.m_tiles += tiles;
        if (rect.isGrass)
            layout.m_grassTiles += tiles;
        minX = std::min(minX, rect.firstX);
        minZ = std::min(minZ, rect.firstZ);
        maxX = std::max(maxX, layout.LastX(rect));
        maxZ = std::max(maxZ, layout.LastZ(rect));
    }
    // With no tiles the edges still hold the reversed start values, so they are not copied.
    if (layout.m_tiles > 0)
    {
        layout.m_minX = static_cast<float>(minX);
        layout.m_minZ = static_cast<float>(minZ);
        layout.m_maxX = static_cast<float>(maxX);
        layout.m_maxZ = static_cast<float>(maxZ);
    }
    if (layout.m_grassTiles == 0)
        layout.m_problems.push_back(
            {layout.m_file +
             ": the pattern places no grass tile, so a game on it ends as soon as it starts"});
    return layout;
}

Vec3 FieldLayout::TilePoint(const Rect& rect, int32_t column, int32_t row) const
{
    // Each point is computed from the first tile rather than by adding steps up, so rounding
    // errors do not grow along a row.
    return {static_cast<float>(rect.firstX + column * static_cast<double>(m_space.x)), rect.y,
            static_cast<float>(rect.firstZ + row * static_cast<double>(m_space.y))};
}

// A rectangle that fails returns before its columns and rows are set, except in the final extent
// check, which needs them to find the last tile.
void FieldLayout::CheckRect(Rect& rect, const Input& input)
{
    if (IsUnnamed(input.name))
        m_problems.push_back({Describe(rect, input) +
                                  ": has no name, so it is filled with flowers; name it \"Grass\" for grass, "
                                  "or give the flowers a name",
                              false, true});
    const Vec3 p = input.position;
    const Vec3 s = input.scale;
    // The y scale is left out because the plan never uses it.
    if (!AllFinite({p.x, p.y, p.z, s.x, s.z}))
        return LeaveOut(rect, input, "its position or size is not a finite number");
    // The reach is the far edge from the origin: centre -30 and size 20 give 40. The absolute size
    // covers negative scales too.
    const double reachX = std::abs(static_cast<double>(p.x)) + std::abs(static_cast<double>(s.x)) / 2.0;
    const double reachZ = std::abs(static_cast<double>(p.z)) + std::abs(static_cast<double>(s.z)) / 2.0;
    if (reachX > MAX_COORDINATE || reachZ > MAX_COORDINATE || std::abs(p.y) > MAX_COORDINATE)
        return LeaveOut(rect, input,
                        "it reaches beyond " + Number(MAX_COORDINATE) + " units from the origin");

    const double columns = TilesAlong(s.x, m_space.x);
    const double rows = TilesAlong(s.z, m_space.y);
    if (columns == 0.0 || rows == 0.0)
        return; // no tile, however many the other axis would hold
    // The product is tested as a double before the casts below, which would be undefined for
    // values an int32_t cannot hold.
    if (columns * rows > static_cast<double>(MAX_TILES))
        return LeaveOut(rect, input,
                        "it would place " + Number(columns * rows) + " tiles, more than a field holds (" +
                            std::to_string(MAX_TILES) + ")");
    rect.columns = static_cast<int32_t>(columns);
    rect.rows = static_cast<int32_t>(rows);
    // Tile centres start half a unit inside the edge. Centre 0 and size 10 put the first at -4.5,
    // and at step 1 the tenth lands on 4.5.
    rect.firstX = static_cast<double>(p.x) - static_cast<double>(s.x) / 2.0 + 0.5;
    rect.firstZ = static_cast<double>(p.z) - static_cast<double>(s.z) / 2.0 + 0.5;
    rect.y = p.y;
    if (rect.TileCount() > 0 &&
        (LastX(rect) - rect.firstX > MAX_EXTENT || LastZ(rect) - rect.firstZ > MAX_EXTENT))
        return LeaveOut(rect, input, "it spans more than a field may (" + Number(MAX_EXTENT) + " units)");
}

// Does nothing when all rectangles together stay within MAX_EXTENT. Otherwise it keeps a group
// around the tile-weighted middle and leaves out the others.
void FieldLayout::LeaveOutStrays(const std::vector<Input>& inputs)
{
    std::vector<Rect*> placed;
    for (Rect& rect : m_rects)
        if (rect.TileCount() > 0)
            placed.push_back(&rect);
    auto fits = [](double minX, double minZ, double maxX, double maxZ)
    { return maxX - minX <= MAX_EXTENT && maxZ - minZ <= MAX_EXTENT; };
    double minX = std::numeric_limits<double>::max();
    double minZ = minX;
    double maxX = -minX;
    double maxZ = -minX;
    for (const Rect* rect : placed)
    {
        minX = std::min(minX, rect->firstX);
        minZ = std::min(minZ, rect->firstZ);
        maxX = std::max(maxX, LastX(*rect));
        maxZ = std::max(maxZ, LastZ(*rect));
    }
    if (placed.empty() || fits(minX, minZ, maxX, maxZ))
        return;

    // Leave out the rectangles farthest from where most tiles stand until the rest fits.
    std::vector<std::pair<double, int64_t>> xs;
    std::vector<std::pair<double, int64_t>> zs;
    for (const Rect* rect : placed)
    {
        // Weighting by tile count lets a large lawn outvote several tiny rectangles when the
        // middle is chosen.
        xs.emplace_back((rect->firstX + LastX(*rect)) / 2.0, rect->TileCount());
        zs.emplace_back((rect->firstZ + LastZ(*rect)) / 2.0, rect->TileCount());
    }
    const double cx = WeightedMedian(std::move(xs));
    const double cz = WeightedMedian(std::move(zs));
    auto distance = [&](const Rect* r)
    {
        // The larger of the two axis offsets counts, in keeping with the limit, which applies to x
        // and z separately.
        return std::max(std::abs((r->firstX + LastX(*r)) / 2.0 - cx),
                        std::abs((r->firstZ + LastZ(*r)) / 2.0 - cz));
    };
    // Farthest first, so the rectangles to keep form the tail of the list. The stable sort makes
    // equal distances fall in child order, so the result is repeatable.
    std::stable_sort(placed.begin(), placed.end(),
                     [&](const Rect* a, const Rect* b) { return distance(a) > distance(b); });
    // The nearest rectangles, kept together, still fit from some point on: each one fits alone.
    size_t keepFrom = placed.size() - 1;
    minX = placed.back()->firstX;
    minZ = placed.back()->firstZ;
    maxX = LastX(*placed.back());
    maxZ = LastZ(*placed.back());
    // Grows the kept group outwards from the nearest rectangle and stops at the first that does
    // not fit. Everything farther out goes too, even a rectangle that would have fitted by itself.
    while (keepFrom > 0)
    {
        const Rect* next = placed[keepFrom - 1];
        const double nMinX = std::min(minX, next->firstX);
        const double nMinZ = std::min(minZ, next->firstZ);
        const double nMaxX = std::max(maxX, LastX(*next));
        const double nMaxZ = std::max(maxZ, LastZ(*next));
        if (!fits(nMinX, nMinZ, nMaxX, nMaxZ))
            break;
        minX = nMinX, minZ = nMinZ, maxX = nMaxX, maxZ = nMaxZ;
        --keepFrom;
    }
    // The sorted order no longer matches the inputs, so each input is looked up through the
    // rectangle's own index.
    for (size_t i = 0; i < keepFrom; ++i)
        LeaveOut(*placed[i], inputs[static_cast<size_t>(placed[i]->index)],
                 "it lies " + Number(std::round(distance(placed[i]))) +
                     " units from the middle of the field, which is at most " + Number(MAX_EXTENT) +
                     " across");
}

// Goes through the rectangles in child order, so earlier ones have priority. A rejected one adds
// nothing to the total: with a limit of 100, sizes 60, 50 and 30 keep the first and third, 90
// tiles in all.
void FieldLayout::CapTiles(const std::vector<Input>& inputs)
{
    int64_t total = 0;
    for (Rect& rect : m_rects)
    {
        const int64_t tiles = rect.TileCount();
        if (total + tiles > MAX_TILES)
            LeaveOut(rect, inputs[static_cast<size_t>(rect.index)],
                     "it would bring the field to " + std::to_string(total + tiles) +
                         " tiles, more than it holds (" + std::to_string(MAX_TILES) + ")");
        else
            total += tiles;
    }
}

void FieldLayout::LeaveOut(Rect& rect, const Input& input, const std::string& why)
{
    rect.skipped = true;
    m_problems.push_back({Describe(rect, input) + ": " + why + "; it is left out", true});
}

std::string FieldLayout::Describe(const Rect& rect, const Input& input) const
{
    const std::string name = IsUnnamed(input.name) ? "(no name)" : "\"" + input.name + "\"";
    return m_file + ": rectangle " + std::to_string(rect.index) + " " + name + " at (" +
           Number(input.position.x) + ", " + Number(input.position.y) + ", " + Number(input.position.z) +
           "), size (" + Number(input.scale.x) + ", " + Number(input.scale.z) + ")";
}

} // namespace Pellora
