// The field builder fills a level's pattern frame by frame: the grid of each
// rectangle, flowers that clear the grass placed before them, the level's
// choice of pattern, readiness only at the end, and the count it reports.
#include "tests/game/GameTestWorld.h"

#include <algorithm>
#include <utility>

using namespace Platform;
using Pellora::BreakObjectManager;
using Pellora::GrassObj;
using Type = GrassObj::GrassType;

namespace
{

// Fixture for building one field at a time. The level goes into the save, the scene is loaded with
// a field builder in it, and frames are stepped by hand until the builder says it is ready. Tests
// that watch single frames load the scene themselves, because Build runs past all of them.
class FieldBuild : public GameTests::GameWorld
{
protected:
    /// Builds `patterns` at `level` and runs frames until the field is ready (at most 2 s).
    void Build(const std::vector<std::string>& patterns, int level = 0)
    {
        // The level has to be stored before the load, since the builder in the loaded scene takes
        // its level from the save.
        Save().SetInt("level", level);
        Load({GameTests::Game(), GameTests::Field(patterns)});
        // A failed ASSERT leaves only this helper, so after a timeout the calling test still runs
        // its own checks on an unfinished field.
        ASSERT_TRUE(RunUntil([&] { return Builder().IsReady(); }, 2.0f)) << "the field never got ready";
        Frame(); // the clean-up point that takes the tiles under flowers away
    }

    /// (x, z) of every tile of `type`, sorted.
    static std::vector<std::pair<float, float>> PointsOf(Type type)
    {
        std::vector<std::pair<float, float>> out;
        for (GrassObj* tile : Tiles())
            if (tile->Type() == type)
                out.emplace_back(tile->GetTransform().Position().x, tile->GetTransform().Position().z);
        // Pairs sort by x and then by z, so expected lists are written in that order and do not
        // depend on the order in which tiles were placed.
        std::sort(out.begin(), out.end());
        return out;
    }
};

using PointList = std::vector<std::pair<float, float>>;

} // namespace

TEST_F(FieldBuild, AThreeByTwoRectangleGetsTwoRowsOfThreeTilesOnTheUnitGrid)
{
    Build({"GrassOnly"});
    // A side of n tiles reaches (n - 1) / 2 to both sides of the centre: three tiles stand at x
    // -1, 0 and 1, two at z -0.5 and 0.5. These values are exact in single precision, so they can
    // be compared without a tolerance.
    EXPECT_EQ(PointsOf(Type::Normal),
              (PointList{{-1, -0.5f}, {-1, 0.5f}, {0, -0.5f}, {0, 0.5f}, {1, -0.5f}, {1, 0.5f}}));
    EXPECT_EQ(Builder().Count(), 6);
    for (GrassObj* tile : Tiles())
        EXPECT_FLOAT_EQ(tile->GetTransform().Position().y, 0.0f);
}

TEST_F(FieldBuild, AFlowerAfterTheGrassClearsTheOneTileUnderIt)
{
    Build({"FlowerAfterGrass"});
    EXPECT_EQ(PointsOf(Type::Flower), (PointList{{0, 0.5f}}));
    // The six tiles of the plain 3 x 2 grid without (0, 0.5), where the flower stands. The count
    // drops with it, from 6 to 5.
    EXPECT_EQ(PointsOf(Type::Normal),
              (PointList{{-1, -0.5f}, {-1, 0.5f}, {0, -0.5f}, {1, -0.5f}, {1, 0.5f}}));
    EXPECT_EQ(Builder().Count(), 5);
    // The size must be asserted before element 0 is read; an EXPECT would carry on and index an
    // empty list.
    ASSERT_EQ(Events("field_ready").size(), 1u);
    EXPECT_NE(Events("field_ready")[0].find("\"count\":5"), std::string::npos)
        << "the line reports the count the game starts from, not the tiles still waiting to go: "
        << Events("field_ready")[0];
}

TEST_F(FieldBuild, AFlowerBeforeTheGrassStandsAmongItAndClearsNothing)
{
    Build({"FlowerBeforeGrass"});
    // The flower has the same point as in the test above, so the order of the rectangles alone
    // decides whether a grass tile is lost: clearing looks back at placed tiles and does not hold
    // for later ones.
    EXPECT_EQ(PointsOf(Type::Flower), (PointList{{0, 0.5f}}));
    EXPECT_EQ(PointsOf(Type::Normal).size(), 6u) << "the grass tile at the flower's point stays";
    EXPECT_EQ(Builder().Count(), 6);
}

TEST_F(FieldBuild, OnlyTheExactNameGrassMakesGrassSoLowerCaseGrassIsFlowers)
{
    Build({"LowerCaseGrass"});
    EXPECT_EQ(PointsOf(Type::Flower).size(), 6u);
    EXPECT_TRUE(PointsOf(Type::Normal).empty());
    // With no grass at all the count is 0, and the builder still gets ready, or Build would have
    // timed out.
    EXPECT_EQ(Builder().Count(), 0) << "flowers never count";
}

TEST_F(FieldBuild, RectanglesOfSizeOneGetOneTileAndSmallerOnesNone)
{
    Build({"TinyRects"});
    // These are all the grass points of the field, so a tile wrongly given to a rectangle smaller
    // than one would show up as an extra entry.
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
    // With three patterns, level 4 gives 4 % 3 = 1 and level 5 gives 5 % 3 = 2. The counts 6, 5
    // and 0 are those the tests above find for the same patterns, so they confirm that the
    // reported index is also the pattern that was built.
    for (Case c : {Case{0, 0, 6}, Case{4, 1, 5}, Case{5, 2, 0}})
    {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Takes the previous case's scene away, so that the builder and the tiles read below
        // belong to this level.
        Unload();
        Build({"GrassOnly", "FlowerAfterGrass", "LowerCaseGrass"}, c.level);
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
    // The limit of 60 frames ends the loop when the builder never gets ready; the ASSERT after it
    // then reports that.
    while (!Builder().IsReady() && countPerFrame.size() < 60)
    {
        // Read before the frame runs, so entry 0 is the state right after the load and the last
        // entry is the one before the frame that made the field ready.
        countPerFrame.push_back(Builder().Count());
        Frame();
    }
    ASSERT_TRUE(Builder().IsReady());
    EXPECT_EQ(Builder().Count(), 12);
    // Each grass rectangle, the last one too, waits for the end of the frame twice before the
    // build goes on; the flower between them takes no frame. Ready comes only after that.
    auto seen = [&](int n) { return std::count(countPerFrame.begin(), countPerFrame.end(), n); };
    // Rows of four tiles: 4 after the first frame, 8 after the second, 12 after the fourth, ready
    // after the sixth. The second and third rows each show in two entries, which are their two
    // waits; the first row shows in one.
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
    // Two points lie well outside the field, which spans x -1 to 1 and z -0.5 to 0.5, so the
    // search has to find tiles far from where it starts. None of the four is equally near to two
    // tiles, so comparing pointers does not depend on the scan order.
    for (Vec3 from : {Vec3{-3, 0, -3}, Vec3{0.2f, 0, 0.4f}, Vec3{30, 0, 2}, Vec3{-0.9f, 0, 0.6f}})
    {
        GrassObj* best = nullptr;
        float bestSqr = 1e30f;
        for (GrassObj* t : tiles)
        {
            Vec3 d = t->GetTransform().Position() - from;
            float sqr = d.x * d.x + d.z * d.z;
            if (sqr < bestSqr)
                bestSqr = sqr, best = t;
        }
        EXPECT_EQ(grid.FindNearest(from), best) << from.x << "," << from.z;
    }
    EXPECT_EQ(grid.StandingCount(), 6);
}
