// The field builder fills a level's pattern frame by frame: the grid of each
// rectangle, flowers that clear the grass placed before them, the level's
// choice of pattern, readiness only at the end, and the count it reports.
#include "platform/physics/Collider.h"
#include "tests/support/GameTestWorld.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <utility>

using namespace Platform;
using Pellora::BreakObjectManager;
using Pellora::GrassObj;
using Type = GrassObj::GrassType;

namespace
{

/// The level patterns the game scene ships.
constexpr int SHIPPED_PATTERNS = 20;

/// The field builder of the game scene as shipped: its tile templates and its level patterns.
std::string ShippedField()
{
    std::string patterns;
    // The separator goes in front of every entry but the first, which keeps a trailing comma out
    // of the JSON array.
    for (int i = 0; i < SHIPPED_PATTERNS; ++i)
        patterns += (i ? ", " : "") + std::string("\"Templates/Level") + std::to_string(i) + "\"";
    return R"({ "name": "BreakObjectManager", "components": [ { "type": "Pellora.BreakObjectManager",
        "m_breakObjDatas": ["Templates/GrassTile", "Templates/FlowerTile"], "m_space": [1, 1],
        "m_patternObj": [)" +
           patterns + R"(], "m_layerMask": 256 } ] })";
}

class FieldBuild : public GameTests::GameWorld
{
protected:
    /// Builds `patterns` at `level` and runs frames until the field is ready (at most 2 s).
    void Build(const std::vector<std::string>& patterns, int level = 0)
    {
        // The builder takes its level from the save, so the value must be there before Load
        // creates the builder.
        Save().SetInt("level", level);
        Load({GameTests::Game(), GameTests::Field(patterns)});
        ASSERT_TRUE(RunUntil([&] { return Builder().IsReady(); }, 2.0f)) << "the field never got ready";
        Frame(); // the clean-up point that takes the tiles under flowers away
    }

    /// Builds the shipped field of `level` in place of the one built before.
    void BuildShipped(int level)
    {
        // Unloads by itself because the callers build many levels in one test. Build does not, so
        // a test that calls it repeatedly has to call Unload first.
        Unload();
        Save().SetInt("level", level);
        Load({GameTests::Game(), ShippedField()});
        ASSERT_TRUE(RunUntil([&] { return Builder().IsReady(); }, 2.0f)) << "the field never got ready";
        Frame();
    }

    /// (x, z) of every tile of `type`, sorted.
    static std::vector<std::pair<float, float>> PointsOf(Type type)
    {
        // Pairs sort by x and then by z, so expected lists must be written in that order. They can
        // be compared exactly because whole and half units have exact float values.
        std::vector<std::pair<float, float>> out;
        for (GrassObj* tile : Tiles())
            if (tile->Type() == type)
                out.emplace_back(tile->GetTransform().Position().x, tile->GetTransform().Position().z);
        std::sort(out.begin(), out.end());
        return out;
    }
};

using PointList = std::vector<std::pair<float, float>>;

} // namespace

TEST_F(FieldBuild, AThreeByTwoRectangleGetsTwoRowsOfThreeTilesOnTheUnitGrid)
{
    Build({"GrassOnly"});
    // The tiles are centred on the rectangle: three along x start at -(3 - 1) / 2 = -1, and two
    // along z start at -(2 - 1) / 2 = -0.5, each one unit from the next.
    EXPECT_EQ(PointsOf(Type::Normal),
              (PointList{{-1, -0.5f}, {-1, 0.5f}, {0, -0.5f}, {0, 0.5f}, {1, -0.5f}, {1, 0.5f}}));
    EXPECT_EQ(Builder().Count(), 6);
    for (GrassObj* tile : Tiles())
        EXPECT_FLOAT_EQ(tile->GetTransform().Position().y, 0.0f);
}

TEST_F(FieldBuild, AFlowerAfterTheGrassClearsTheOneTileUnderIt)
{
    Build({"FlowerAfterGrass"});
    // The flower lands on the grass tile at (0, 0.5), which is the one missing from the list
    // below: 6 - 1 = 5.
    EXPECT_EQ(PointsOf(Type::Flower), (PointList{{0, 0.5f}}));
    EXPECT_EQ(PointsOf(Type::Normal),
              (PointList{{-1, -0.5f}, {-1, 0.5f}, {0, -0.5f}, {1, -0.5f}, {1, 0.5f}}));
    EXPECT_EQ(Builder().Count(), 5);
    ASSERT_EQ(Events("field_ready").size(), 1u);
    EXPECT_NE(Events("field_ready")[0].find("\"count\":5"), std::string::npos)
        << "the line reports the count the game starts from, not the tiles still waiting to go: "
        << Events("field_ready")[0];
}

TEST_F(FieldBuild, AFlowerBeforeTheGrassStandsAmongItAndClearsNothing)
{
    Build({"FlowerBeforeGrass"});
    EXPECT_EQ(PointsOf(Type::Flower), (PointList{{0, 0.5f}}));
    // Clearing happens when a flower is placed and looks only at the grass already there. Grass
    // placed later is not checked against flowers, so the order of the rectangles in a pattern
    // matters.
    EXPECT_EQ(PointsOf(Type::Normal).size(), 6u) << "the grass tile at the flower's point stays";
    EXPECT_EQ(Builder().Count(), 6);
}

TEST_F(FieldBuild, OnlyTheExactNameGrassMakesGrassSoLowerCaseGrassIsFlowers)
{
    Build({"LowerCaseGrass"});
    // The name is compared with its case, and a name that does not match is no error: the
    // rectangle gets its full 3 * 2 tiles, as flowers.
    EXPECT_EQ(PointsOf(Type::Flower).size(), 6u);
    EXPECT_TRUE(PointsOf(Type::Normal).empty());
    EXPECT_EQ(Builder().Count(), 0) << "flowers never count";
}

TEST_F(FieldBuild, RectanglesOfSizeOneGetOneTileAndSmallerOnesNone)
{
    Build({"TinyRects"});
    // A side of one puts its tile at the centre, with no offset. The pair at x = 10 lies half a
    // unit either side of z = 0, as a side of two gives. The list is complete, so the smaller
    // rectangles added nothing.
    EXPECT_EQ(PointsOf(Type::Normal), (PointList{{0, 0}, {10, -0.5f}, {10, 0.5f}}));
    EXPECT_EQ(Builder().Count(), 3);
}

TEST_F(FieldBuild, TheLevelPicksItsPatternByTheRemainderOfTheDivision)
{
    struct Case
    {
        int level;
        int pattern;
        int count;
    };
    // With three patterns, 4 % 3 = 1 and 5 % 3 = 2. The patterns give 6, 5 and 0 grass tiles, so
    // the count confirms that the chosen one was really built.
    for (Case c : {Case{0, 0, 6}, Case{4, 1, 5}, Case{5, 2, 0}})
    {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Unload();
        Build({"GrassOnly", "FlowerAfterGrass", "LowerCaseGrass"}, c.level);
        // The level itself is reported unwrapped; only the pattern index is the remainder.
        EXPECT_EQ(Builder().Level(), c.level);
        EXPECT_EQ(Builder().PatternIndex(), c.pattern);
        EXPECT_EQ(Builder().Count(), c.count);
    }
}

TEST_F(FieldBuild, IsReadyOnlyOnceTheLastRectangleIsDoneAndEachGrassRectangleTakesItsFrames)
{
    Save().SetInt("level", 0);
    Load({GameTests::Game(), GameTests::Field({"ThreeGrassRows"})});
    std::vector<int> countPerFrame;
    // The limit of 60 turns a build that never finishes into a failed assertion instead of an
    // endless loop. The count is read before each frame, so the first entry is the state before
    // any frame has run.
    while (!Builder().IsReady() && countPerFrame.size() < 60)
    {
        countPerFrame.push_back(Builder().Count());
        Frame();
    }
    ASSERT_TRUE(Builder().IsReady());
    EXPECT_EQ(Builder().Count(), 12);
    // Each grass rectangle, the last one too, waits for the end of the frame twice before the
    // build goes on; the flower between them takes no frame. Ready comes only after that.
    auto seen = [&](int n) { return std::count(countPerFrame.begin(), countPerFrame.end(), n); };
    // The first row is placed within frame 1, so its first wait ends with that same frame and its
    // second with frame 2, where row two appears. Row two waits through frames 3 and 4, then row
    // three appears. Its waits end with frame 6, when the field becomes ready and the loop stops.
    EXPECT_EQ(countPerFrame, (std::vector<int>{0, 4, 8, 8, 12, 12}));
    EXPECT_GE(seen(12), 1) << "not ready in the frame in which the last row was placed";
    ASSERT_EQ(Events("field_ready").size(), 1u);
    EXPECT_NE(Events("field_ready")[0].find("\"level\":0,\"pattern\":0,\"count\":12"), std::string::npos)
        << Events("field_ready")[0];
}

TEST_F(FieldBuild, TheStandingGrassGridAnswersTheNearestTileLikeAFullScan)
{
    Build({"GrassOnly"});
    std::vector<GrassObj*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 6u);
    const auto& grid = Builder().Grid();
    // The points lie outside a corner, between tiles, far off the field and close to a tile. None
    // is equally far from two tiles, so comparing pointers is fair: (30, 2), for one, is nearest
    // to the tile at (1, 0.5).
    for (Vec3 from : {Vec3{-3, 0, -3}, Vec3{0.2f, 0, 0.4f}, Vec3{30, 0, 2}, Vec3{-0.9f, 0, 0.6f}})
    {
        GrassObj* best = nullptr;
        float bestSqr = 1e30f;
        for (GrassObj* t : tiles)
        {
            Vec3 d = t->GetTransform().Position() - from;
            // Height is left out: nearest means nearest on the ground.
            float sqr = d.x * d.x + d.z * d.z;
            if (sqr < bestSqr)
                bestSqr = sqr, best = t;
        }
        EXPECT_EQ(grid.FindNearest(from), best) << from.x << "," << from.z;
    }
    EXPECT_EQ(grid.StandingCount(), 6);
}

namespace
{

} // namespace

TEST_F(FieldBuild, EveryFlowerRectangleOfTheShippedPatternsGetsAllItsTilesAndASingleOneItsCentre)
{
    // The shipped templates are read from the game's own asset directory, so the root has to be
    // switched before the first build.
    Assets::SetRoot(PELLORA_ASSET_DIR);
    int singles = 0;
    for (int level = 0; level < SHIPPED_PATTERNS; ++level)
    {
        SCOPED_TRACE("level " + std::to_string(level));
        // A fatal assertion inside BuildShipped only leaves that helper; this wrapper ends the
        // test too, before it looks at a field that was never finished.
        ASSERT_NO_FATAL_FAILURE(BuildShipped(level));
        GameObject* pattern = GameObject::Find("Level" + std::to_string(level));
        ASSERT_NE(pattern, nullptr);
        const PointList flowers = PointsOf(Type::Flower);
        Transform& rects = pattern->GetTransform();
        for (int i = 0; i < rects.ChildCount(); ++i)
        {
            Transform& rect = *rects.GetChild(i);
            // The same exact name decides here as in the builder: what is not "Grass" is a flower
            // rectangle.
            if (rect.GetGameObject().Name() == "Grass")
                continue;
            // Whole sizes on the unit grid: n tiles along a side of n.
            const Vec3 at = rect.Position();
            const Vec3 size = rect.LocalScale();
            // The expected number below is the product of the sides, which is the tile count only
            // for whole sizes.
            ASSERT_EQ(size.x, std::round(size.x));
            ASSERT_EQ(size.z, std::round(size.z));
            // Tiles stand half a unit inside the edge, so the strict comparison takes in a
            // rectangle's own tiles and leaves out those of one that touches it. For a side of 2
            // its own lie 0.5 from the centre, a neighbour's 1.5.
            const auto inside = std::count_if(flowers.begin(), flowers.end(),
                                              [&](const std::pair<float, float>& p) {
                                                  return std::abs(p.first - at.x) < size.x / 2 &&
                                                         std::abs(p.second - at.z) < size.z / 2;
                                              });
            EXPECT_EQ(inside, static_cast<long>(size.x * size.z))
                << rect.GetGameObject().Name() << " " << i << " at (" << at.x << ", " << at.z << ")";
            if (size.x == 1.0f && size.z == 1.0f)
            {
                // Single flowers are totalled for levels 0 and 1 only, the two whose number is
                // checked after the loop.
                singles += level < 2 ? 1 : 0;
                EXPECT_EQ(std::count(flowers.begin(), flowers.end(), std::make_pair(at.x, at.z)), 1)
                    << "a single flower stands exactly at its rectangle's centre";
            }
        }
        if (level == 0)
        {
            // Two beds of 2 x 2 and six single flowers; 36 patches of 4 x 4 grass, one tile under each
            // single.
            EXPECT_EQ(flowers.size(), 14u);
            // 36 * 16 = 576 grass tiles, less the 6 under the single flowers, is 570. The two beds
            // take nothing off.
            EXPECT_EQ(Builder().Count(), 36 * 16 - 6);
        }
    }
    EXPECT_EQ(singles, 6 + 8) << "six on level 0, two beds and six flowers of one tile on level 1";
}

TEST_F(FieldBuild, TheFirstTwentyLevelsEachBuildAFieldOfTheirOwnWithinTheLargestFieldsTiles)
{
    Assets::SetRoot(PELLORA_ASSET_DIR);
    // The lists are sorted, so two fields are equal when the same tiles stand at the same points,
    // whatever order they were built in.
    std::vector<std::pair<PointList, PointList>> fields;
    for (int level = 0; level < SHIPPED_PATTERNS; ++level)
    {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_NO_FATAL_FAILURE(BuildShipped(level));
        const PointList grass = PointsOf(Type::Normal);
        const PointList flowers = PointsOf(Type::Flower);
        EXPECT_EQ(Builder().Count(), static_cast<int32_t>(grass.size()));
        // Level 4's field is the largest the game measures its build and memory on.
        EXPECT_LE(grass.size(), 2248u);
        EXPECT_LE(grass.size() + flowers.size(), 2320u);
        EXPECT_GE(grass.size(), 500u) << "a field worth a round";
        // Every field is compared with all earlier ones, so a repeat is found even between levels
        // that are far apart.
        for (size_t other = 0; other < fields.size(); ++other)
            EXPECT_FALSE(fields[other].first == grass && fields[other].second == flowers)
                << "the same field as level " << other;
        fields.emplace_back(grass, flowers);
    }
    ASSERT_NO_FATAL_FAILURE(BuildShipped(SHIPPED_PATTERNS));
    EXPECT_EQ(PointsOf(Type::Normal), fields[0].first) << "level 20 plays level 0's field again";
}

TEST_F(FieldBuild, TheFlowerCountsNeverSayNoFlowerWhereAnUncutOneReachesAndForgetCutOnes)
{
    Assets::SetRoot(PELLORA_ASSET_DIR);
    Save().SetInt("level", 2); // flower beds among the grass
    Load({GameTests::Game(), ShippedField()});
    ASSERT_TRUE(RunUntil([&] { return Builder().IsReady(); }, 2.0f));
    Frame();
    // No frame runs from here on, so these pointers stay usable after Break and the cut flowers
    // can still be asked whether they are broken.
    std::vector<GrassObj*> flowers;
    for (GrassObj* tile : Tiles())
        if (tile->Type() == Type::Flower)
            flowers.push_back(tile);
    ASSERT_GT(flowers.size(), 20u);
    const auto& grid = Builder().Grid();
    // Tests one direction only. The grid may answer yes where no flower is in reach, but a no must
    // be true, so it is asked just where an uncut flower does reach. The number of such places is
    // returned so that callers can tell whether anything was tested.
    auto checkEverywhere = [&](const char* when)
    {
        std::vector<Bounds> uncut;
        for (GrassObj* f : flowers)
            if (!f->IsBroken())
                uncut.push_back(f->GetGameObject().GetComponent<Collider>()->GetBounds());
        // How near an uncut flower's collider comes to `at` on the ground, from its box in the world.
        auto nearest = [&](Vec3 at)
        {
            // With every flower cut this large value is returned unchanged, no reach covers it,
            // and the walk below counts 0 places.
            float best = 1e30f;
            for (const Bounds& b : uncut)
            {
                // The gap to the box along one axis, or 0 when the point is within its span. For a
                // box from 2 to 3 and a point at 1 it is max(1, 0, -2) = 1. Gaps of 3 and 4 on the
                // two axes make a distance of 5.
                const float dx = std::max({b.Min().x - at.x, 0.0f, at.x - b.Max().x});
                const float dz = std::max({b.Min().z - at.z, 0.0f, at.z - b.Max().z});
                best = std::min(best, std::hypot(dx, dz));
            }
            return best;
        };
        int near = 0;
        // 121 * 121 points with three reaches each. Steps of 0.5 add up exactly in float, so the
        // edge at 30 is included.
        for (float x = -30.0f; x <= 30.0f; x += 0.5f)
            for (float z = -30.0f; z <= 30.0f; z += 0.5f)
                for (float reach : {0.0f, 0.5f, 3.4f})
                    if (nearest({x, 0, z}) <= reach)
                    {
                        ++near;
                        EXPECT_TRUE(grid.MayHaveFlowerNear({x, 0, z}, reach))
                            << when << ": a flower reaches (" << x << ", " << z << ") within " << reach;
                    }
        return near;
    };
    EXPECT_GT(checkEverywhere("all standing"), 50);
    // Cut the flowers west of the middle: their places read empty, the others stay counted.
    for (GrassObj* f : flowers)
        if (f->GetTransform().Position().x < 0.0f)
            f->Break();
    checkEverywhere("west cut");
    // A definite no can be demanded here because the remaining flowers stand at x = 0 or further
    // east, well out of reach.
    EXPECT_FALSE(grid.MayHaveFlowerNear({-27, 0, 0}, 0.5f)) << "only cut flowers stand in the west";
    for (GrassObj* f : flowers)
        f->Break();
    EXPECT_EQ(checkEverywhere("all cut"), 0);
    EXPECT_FALSE(grid.MayHaveFlowerNear({0, 0, 0}, 100.0f)) << "every flower is cut";
}

TEST_F(FieldBuild, ABigRectangleIsSpreadOverFramesWithinTheBudgetAndStillTakesItsTwoWaits)
{
    Save().SetInt("level", 0);
    Load({GameTests::Game(), GameTests::Field({"BigGrass"})});
    struct FrameRecord
    {
        int grass;
        size_t flowers;
        bool ready;
    };
    std::vector<FrameRecord> frames;
    while (!Builder().IsReady() && frames.size() < 120)
    {
        // Each record is taken after its frame has run, so entry 0 holds what the first frame
        // placed.
        Frame();
        frames.push_back({static_cast<int>(PointsOf(Type::Normal).size()), PointsOf(Type::Flower).size(),
                          Builder().IsReady()});
    }
    ASSERT_TRUE(Builder().IsReady());
    constexpr int GRASS = 40 * 30;
    constexpr size_t FLOWERS = 10 * 10;
    constexpr int PER_FRAME = BreakObjectManager::BUILD_BUDGET / BreakObjectManager::GRASS_TILE_COST;
    constexpr size_t FLOWERS_PER_FRAME =
        BreakObjectManager::BUILD_BUDGET / BreakObjectManager::FLOWER_TILE_COST;

    size_t lastGrassFrame = 0;
    int before = 0;
    // Stops at the first flower: from then on flowers clear grass, and the difference between two
    // frames would no longer be the number of tiles placed.
    for (size_t i = 0; i < frames.size() && frames[i].flowers == 0; ++i)
    {
        const int placed = frames[i].grass - before;
        if (frames[i].grass < GRASS)
            EXPECT_EQ(placed, PER_FRAME) << "frame " << i << ": a full budget while tiles are left";
        else if (placed > 0)
            lastGrassFrame = i;
        EXPECT_LE(placed, PER_FRAME) << "frame " << i;
        before = frames[i].grass;
    }
    ASSERT_EQ(frames[lastGrassFrame].grass, GRASS);
    // Division rounded up, since the last frame may have fewer tiles left than the budget allows.
    // If 250 fitted in a frame, 1200 tiles would take (1200 + 249) / 250 = 5 frames, the last one
    // with 200.
    EXPECT_EQ(lastGrassFrame + 1, static_cast<size_t>((GRASS + PER_FRAME - 1) / PER_FRAME));
    // The grass rectangle's two end-of-frame waits come after its last tile: begun at the end of a
    // frame, the first ends at the end of the next one, the second at the end of the one after.
    ASSERT_GT(frames.size(), lastGrassFrame + 2);
    EXPECT_EQ(frames[lastGrassFrame + 1].flowers, 0u);
    EXPECT_GT(frames[lastGrassFrame + 2].flowers, 0u);
    size_t flowersBefore = 0;
    for (size_t i = lastGrassFrame + 1; i < frames.size(); ++i)
    {
        // The number of flowers never falls during the build, which keeps this unsigned
        // subtraction from wrapping round.
        EXPECT_LE(frames[i].flowers - flowersBefore, FLOWERS_PER_FRAME) << "frame " << i;
        // Unlike grass, a flower rectangle has no waits after its last tile, so the field is ready
        // in the same frame.
        EXPECT_EQ(frames[i].ready, frames[i].flowers == FLOWERS) << "ready with the last flower, not before";
        flowersBefore = frames[i].flowers;
    }
    Frame();
    // 1200 - 100 = 1100.
    EXPECT_EQ(Builder().Count(), GRASS - static_cast<int>(FLOWERS))
        << "each flower clears the grass tile under it";

    ASSERT_EQ(Events("field_ready").size(), 1u);
    std::smatch m;
    const std::string line = Events("field_ready")[0];
    // The pattern is tied to the end of the line, so these two fields must come last and in this
    // order.
    ASSERT_TRUE(std::regex_search(line, m, std::regex("\"frame\":[0-9]+,\"build_ms_max\":([0-9.e+-]+)\\}$")))
        << line;
    EXPECT_GT(std::stod(m[1]), 0.0);
    // Rounding to hundredths is off by at most 0.005; the tolerance lies just above that.
    EXPECT_NEAR(std::stod(m[1]), Builder().BuildMsMax(), 0.006) << "hundredths of the builder's own figure";
}
