// The field's plan before any tile is placed: whole-number tile counts that
// single-precision rounding cannot shrink, and the rectangles a build cannot
// use (not finite, far away, too many tiles, a stray far from the rest), each
// left out with one line that names the pattern file and the rectangle.
#include "game/field/FieldLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using Pellora::FieldLayout;
using Platform::Vec2;
using Platform::Vec3;

namespace
{

constexpr Vec2 UNIT_SPACE{1.0f, 1.0f};
const std::string FILE_NAME = "Templates/Test.json";

// The name decides what fills a rectangle, so it must stay exactly "Grass" for the tiles to count
// as grass. The position is the rectangle's centre.
FieldLayout::Input Grass(Vec3 at, float sizeX, float sizeZ)
{
    return {"Grass", at, {sizeX, 1.0f, sizeZ}};
}

FieldLayout::Input Flowers(Vec3 at, float sizeX, float sizeZ)
{
    return {"Flowers", at, {sizeX, 1.0f, sizeZ}};
}

// Rows are the outer loop, so the list comes out in the order the tiles are placed and a
// comparison with it checks that order too.
std::vector<std::pair<float, float>> Points(const FieldLayout& layout, const FieldLayout::Rect& rect)
{
    std::vector<std::pair<float, float>> out;
    for (int32_t row = 0; row < rect.rows; ++row)
        for (int32_t column = 0; column < rect.columns; ++column)
        {
            const Vec3 p = layout.TilePoint(rect, column, row);
            out.emplace_back(p.x, p.z);
        }
    return out;
}

// Problems also holds reports that leave nothing out, such as one about a missing name, so its
// size alone would not tell how many rectangles were dropped.
int LeftOut(const FieldLayout& layout)
{
    int n = 0;
    for (const FieldLayout::Problem& p : layout.Problems())
        n += p.leavesOut ? 1 : 0;
    return n;
}

} // namespace

TEST(FieldLayout, TilesAlongAnAxisAreCountedInWholeStepsWithATolerance)
{
    struct Case
    {
        double size;
        double step;
        double tiles;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first tile needs a size of 1, and each further step fits one more. Size 5 at step 2 has
    // 4 left over, so 1 + 2 = 3 tiles; size 6 has 5 left over, which still holds only two whole
    // steps. Anything below 1, and a size that is no number, gives 0. The tolerance must mend a
    // rounding loss without turning 0.99 into a tile.
    for (Case c : {Case{1, 1, 1}, Case{2, 1, 2}, Case{3, 1, 3}, Case{48, 1, 48}, Case{0.99, 1, 0},
                   Case{0.5, 1, 0}, Case{0, 1, 0}, Case{-3, 1, 0}, Case{5, 2, 3}, Case{6, 2, 3},
                   // 4.2 and 0.8 are not exact in single precision: (4.2 - 1) / 0.8 comes out just below 4.
                   Case{4.2f, 0.8f, 5}, Case{1, 1e-9, 1}, Case{1001, 0.001, 1'000'001}, Case{nan, 1, 0}})
        EXPECT_EQ(FieldLayout::TilesAlong(c.size, c.step), c.tiles)
            << "size " << c.size << ", step " << c.step;
}

TEST(FieldLayout, ASizeOneRectangleGetsExactlyOneTileAtItsCentreWhereverItStands)
{
    // Most of these fractions have no exact single-precision value, so working out a corner and
    // coming back to the centre could drift by a rounding step.
    std::vector<Vec3> centres = {{-25.62f, 0, 4.38f}, {-15.62f, 0, 14.38f}, {-5.62f, 0, 24.38f},
                                 {4.38f, 0, -25.62f}, {14.38f, 0, -15.62f}, {24.38f, 0, -5.62f}};
    // The sweep adds 400 more places, from about x -93.17, z 71.9 to x 91.85, z -52.55, so both
    // signs and many roundings are covered.
    for (int i = 0; i < 400; ++i)
        centres.push_back(
            {-93.17f + 0.4637f * static_cast<float>(i), 0.25f, 71.9f - 0.3119f * static_cast<float>(i)});
    for (Vec3 c : centres)
    {
        FieldLayout layout = FieldLayout::Plan(FILE_NAME, {Flowers(c, 1, 1)}, UNIT_SPACE);
        ASSERT_EQ(layout.Rects().size(), 1u);
        const FieldLayout::Rect& rect = layout.Rects()[0];
        ASSERT_EQ(rect.TileCount(), 1) << c.x << ", " << c.z;
        const Vec3 at = layout.TilePoint(rect, 0, 0);
        // The comparison is exact on purpose: a single tile must stand on the given centre itself,
        // not merely near it.
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
        EXPECT_EQ(at.z, c.z);
    }
}

TEST(FieldLayout, AThreeByTwoRectangleRunsFromItsLowToItsHighCornerInclusive)
{
    // The tiles are centred in the rectangle. Three in a row at step 1 span 2 units, hence x from
    // -1 to 1; two rows span 1 unit, hence z from -0.5 to 0.5.
    FieldLayout layout = FieldLayout::Plan(FILE_NAME, {Grass({0, 0, 0}, 3, 2)}, UNIT_SPACE);
    const FieldLayout::Rect& rect = layout.Rects()[0];
    EXPECT_EQ(rect.columns, 3);
    EXPECT_EQ(rect.rows, 2);
    // Row by row along z, and along x within a row, as the tiles are placed.
    EXPECT_EQ(Points(layout, rect),
              (std::vector<std::pair<float, float>>{
                  {-1, -0.5f}, {0, -0.5f}, {1, -0.5f}, {-1, 0.5f}, {0, 0.5f}, {1, 0.5f}}));
    EXPECT_EQ(layout.GrassTileCount(), 6);
    EXPECT_TRUE(layout.Problems().empty());
    // The layout's bounds run through the outermost tile points, not along the rectangle's edges,
    // which lie at x -1.5 and z 1.
    EXPECT_EQ(layout.MinX(), -1.0f);
    EXPECT_EQ(layout.MaxZ(), 0.5f);
}

TEST(FieldLayout, RectanglesItCannotBuildAreLeftOutWithOneLineAndTheRestStays)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        FieldLayout::Input rect;
        Vec2 space;
        const char* says;
    };
    // Each case is meant to trip one check. A size of 1e5 reaches only 50000 from the origin, so
    // it passes the distance check and fails on its 1e10 tiles. The sparse row has just 30 tiles
    // at step 100, so only its span can refuse it. The tiny spacing asks for about 9e9 tiles on
    // each axis, and their product is too large for a 64-bit integer, so the count has to be
    // judged before it becomes one.
    const Case cases[] = {
        {"a huge x", Grass({2e7f, 0, 0}, 3, 3), UNIT_SPACE, "reaches beyond 100000 units from the origin"},
        {"a huge z", Grass({0, 0, 1e30f}, 3, 3), UNIT_SPACE, "reaches beyond 100000 units from the origin"},
        {"a huge height", Grass({0, 1e30f, 0}, 3, 3), UNIT_SPACE,
         "reaches beyond 100000 units from the origin"},
        {"a huge size", Grass({0, 0, 0}, 1e6f, 1e6f), UNIT_SPACE,
         "reaches beyond 100000 units from the origin"},
        {"a size of too many tiles", Grass({0, 0, 0}, 1e5f, 1e5f), UNIT_SPACE, "would place 1e+10 tiles"},
        {"a tiny spacing", Grass({0, 0, 0}, 10, 10), {1e-9f, 1e-9f}, "more than a field holds (40000)"},
        {"a tiny spacing on one axis", Flowers({0, 0, 0}, 3, 10), {1, 1e-9f}, "more than a field holds"},
        {"a sparse row wider than a field",
         Grass({0, 0, 0}, 3000, 1),
         {100, 1},
         "spans more than a field may"},
        {"an infinite size", Grass({0, 0, 0}, inf, 3), UNIT_SPACE, "not a finite number"},
        {"a position that is no number", Grass({nan, 0, 0}, 3, 3), UNIT_SPACE, "not a finite number"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A rectangle of size 1 holds one tile whatever the spacing.
        FieldLayout layout = FieldLayout::Plan(FILE_NAME, {Grass({0, 0, 0}, 1, 1), c.rect}, c.space);
        // A rectangle left out keeps its entry, marked as skipped, so positions in Rects still
        // match those in the pattern and in the messages.
        ASSERT_EQ(layout.Rects().size(), 2u);
        EXPECT_TRUE(layout.Rects()[1].skipped);
        EXPECT_EQ(layout.Rects()[1].TileCount(), 0);
        EXPECT_EQ(layout.Rects()[0].TileCount(), 1);
        EXPECT_EQ(layout.TileCount(), 1);
        ASSERT_EQ(LeftOut(layout), 1);
        const std::string& line = layout.Problems().back().text;
        // Searching backwards from position 0 can only match at the start, so this checks that the
        // line begins with the file and the rectangle.
        EXPECT_EQ(line.rfind(FILE_NAME + ": rectangle 1 \"" + c.rect.name + "\" at (", 0), 0u) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        EXPECT_NE(line.find("left out"), std::string::npos) << line;
        // The bounds must be taken after the bad rectangle is dropped; otherwise one far corner
        // would stretch the area that the field has to cover.
        EXPECT_LE(layout.MaxX() - layout.MinX(), FieldLayout::MAX_EXTENT) << "the grid covers the rest only";
    }
}

TEST(FieldLayout, AStrayRectangleFarFromTheOthersIsLeftOutWhereverItIsListed)
{
    // This place is within 100000 units of the origin and nine tiles are few, so only its distance
    // from the other rectangles can rule it out.
    const FieldLayout::Input stray = Grass({60'000, 0, -40'000}, 3, 3);
    const std::vector<FieldLayout::Input> field = {Grass({-10, 0, -10}, 10, 10), Grass({10, 0, -10}, 10, 10),
                                                   Flowers({0, 0, 0}, 2, 2), Grass({0, 0, 10}, 30, 10)};
    // The stray comes first, in the middle and last. A rule that measured from the first rectangle
    // listed would keep the stray and throw out the real field in the first round.
    for (size_t at : {size_t{0}, size_t{2}, field.size()})
    {
        SCOPED_TRACE("stray at " + std::to_string(at));
        std::vector<FieldLayout::Input> rects = field;
        rects.insert(rects.begin() + static_cast<std::ptrdiff_t>(at), stray);
        FieldLayout layout = FieldLayout::Plan(FILE_NAME, rects, UNIT_SPACE);
        ASSERT_EQ(LeftOut(layout), 1);
        EXPECT_TRUE(layout.Rects()[at].skipped);
        EXPECT_NE(layout.Problems()[0].text.find("rectangle " + std::to_string(at) +
                                                 " \"Grass\" at (60000, 0, -40000)"),
                  std::string::npos)
            << layout.Problems()[0].text;
        EXPECT_NE(layout.Problems()[0].text.find("from the middle of the field"), std::string::npos);
        EXPECT_EQ(layout.TileCount(), 100 + 100 + 4 + 300);
        // The 30 wide rectangle sets the x bounds: 30 tiles at step 1 span 29 units, 14.5 to each
        // side. In z the outer rectangles, 10 deep around -10 and 10, reach the same figures.
        EXPECT_EQ(layout.MinX(), -14.5f);
        EXPECT_EQ(layout.MaxX(), 14.5f);
        EXPECT_EQ(layout.MinZ(), -14.5f);
        EXPECT_EQ(layout.MaxZ(), 14.5f);
    }
}

TEST(FieldLayout, TheTilesOfAFieldAreCappedAndTheRectangleThatWouldPassTheCapIsLeftOut)
{
    // 200 x 100 tiles each: the first two fill the field exactly.
    FieldLayout layout = FieldLayout::Plan(FILE_NAME,
                                           {Grass({0, 0, 0}, 200, 100), Grass({0, 0, 150}, 200, 100),
                                            Grass({0, 0, -150}, 200, 100), Flowers({0, 0, 0}, 1, 1)},
                                           UNIT_SPACE);
    // Two rectangles of 20000 tiles make 40000. Reaching the cap exactly is allowed; only going
    // past it is refused.
    EXPECT_EQ(layout.TileCount(), FieldLayout::MAX_TILES);
    EXPECT_FALSE(layout.Rects()[1].skipped);
    EXPECT_TRUE(layout.Rects()[2].skipped);
    EXPECT_TRUE(layout.Rects()[3].skipped) << "one flower more would pass it as well";
    ASSERT_EQ(LeftOut(layout), 2);
    EXPECT_NE(layout.Problems()[0].text.find("rectangle 2 \"Grass\""), std::string::npos);
    // The figure in the message is the 40000 tiles already accepted plus the 20000 of this
    // rectangle. Rectangle 2 is then not counted, yet the single flower after it would still make
    // 40001.
    EXPECT_NE(layout.Problems()[0].text.find("would bring the field to 60000 tiles"), std::string::npos)
        << layout.Problems()[0].text;
}

TEST(FieldLayout, ARectangleWithoutANameIsReportedAndStillFilledWithFlowers)
{
    // "GameObject" is treated just like an empty name, so a rectangle that carries it gets the
    // same report.
    for (const char* unnamed : {"", "GameObject"})
    {
        SCOPED_TRACE(std::string("name '") + unnamed + "'");
        FieldLayout layout = FieldLayout::Plan(
            FILE_NAME, {Grass({0, 0, 0}, 3, 2), {unnamed, {5, 0, 0}, {1, 1, 1}}}, UNIT_SPACE);
        ASSERT_EQ(layout.Problems().size(), 1u);
        // This report is only a warning: the rectangle is kept, with its one tile.
        EXPECT_FALSE(layout.Problems()[0].leavesOut);
        EXPECT_NE(layout.Problems()[0].text.find("rectangle 1 (no name) at (5, 0, 0)"), std::string::npos)
            << layout.Problems()[0].text;
        EXPECT_NE(layout.Problems()[0].text.find("has no name, so it is filled with flowers"),
                  std::string::npos);
        EXPECT_FALSE(layout.Rects()[1].isGrass);
        EXPECT_EQ(layout.Rects()[1].TileCount(), 1);
    }
}

TEST(FieldLayout, APatternWithoutGrassIsReportedAndSmallRectanglesAreNot)
{
    // The grass here is 0.5 wide, too small for a tile, so a rectangle named as grass is not
    // enough: the check has to look at the tiles placed.
    FieldLayout flowersOnly =
        FieldLayout::Plan(FILE_NAME, {Flowers({0, 0, 0}, 3, 3), Grass({5, 0, 0}, 0.5f, 3)}, UNIT_SPACE);
    ASSERT_EQ(flowersOnly.Problems().size(), 1u) << "a rectangle too small for a tile is no problem";
    EXPECT_EQ(flowersOnly.Problems()[0].text, FILE_NAME +
                                                  ": the pattern places no grass tile, so a game on it ends "
                                                  "as soon as it starts");
    EXPECT_FALSE(flowersOnly.Problems()[0].leavesOut);
    EXPECT_EQ(flowersOnly.TileCount(), 9);

    // Too thin for a tile across, however many it would hold along (and that many is no index).
    FieldLayout thin =
        FieldLayout::Plan(FILE_NAME, {Flowers({0, 0, 0}, 1, 1), Grass({5, 0, 0}, 9e4f, 0.5f)}, {1e-9f, 1});
    // The thin rectangle would hold about 9e13 tiles along x, but none across. Zero rows must
    // settle it before the long side is judged too many, so the one report left is about the
    // missing grass.
    EXPECT_EQ(thin.Problems().size(), 1u);
    EXPECT_EQ(thin.Rects()[1].TileCount(), 0);

    FieldLayout empty = FieldLayout::Plan(FILE_NAME, {}, UNIT_SPACE);
    EXPECT_EQ(empty.Problems().size(), 1u);
    // With no tiles there is nothing to take a minimum or maximum of, so the bounds must fall back
    // to 0 and not keep extreme starting values.
    EXPECT_EQ(empty.MinX(), 0.0f);
    EXPECT_EQ(empty.MaxX(), 0.0f);
}
