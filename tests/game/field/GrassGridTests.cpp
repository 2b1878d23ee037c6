// The grid of standing grass on its own: its size over odd areas, the nearest
// tile it finds, and the slots it refuses as wiring faults while a tile that
// was never added (one put into a scene by hand) is simply left out.
#include "tests/support/GameTestWorld.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace Platform;
using Pellora::GrassGrid;
using Pellora::GrassObj;

namespace
{

// The fixture is for tests whose tiles need real scene objects with a transform; the grid's other
// tests run without a world.
class GrassGridTest : public GameTests::GameWorld
{
};

} // namespace

TEST_F(GrassGridTest, OverAHugeAreaItGrowsItsCellsNotItsSizeAndStillFindsTheNearestTile)
{
    GrassGrid grid;
    EXPECT_TRUE(grid.Reset(-20, -20, 20, 20));
    EXPECT_EQ(grid.CellSize(), GrassGrid::CELL_SIZE);
    EXPECT_EQ(grid.CellCount(), 11u * 11u);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    grid.Reset(nan, -inf, inf, nan);
    EXPECT_EQ(grid.CellCount(), 1u) << "bounds that are no numbers count as 0";

    // The area is 2e7 by 2.3e7 units. Reset returns false to say that it could not keep the usual
    // cell size, but the grid is still usable, as the searches below show.
    EXPECT_FALSE(grid.Reset(-1e7f, -3e6f, 1e7f, 2e7f));
    EXPECT_LE(grid.CellCount(), static_cast<size_t>(GrassGrid::MAX_CELLS));
    EXPECT_GT(grid.CellSize(), GrassGrid::CELL_SIZE);
    std::vector<GrassObj*> tiles;
    for (Vec3 at : {Vec3{-9e6f, 0, 1e7f}, Vec3{0, 0, 0}, Vec3{3, 0, 4}, Vec3{1e6f, 0, -2e6f},
                    Vec3{9.9e6f, 0, 1.9e7f}, Vec3{-1e5f, 0, 5}, Vec3{nan, 0, 0}})
    {
        GameObject& o = (*engine)->CreateObject("Tile");
        o.GetTransform().SetPosition(at);
        GrassObj& tile = o.AddComponent<GrassObj>();
        // The tile whose x is no number is added as well. It must neither break the grid nor win a
        // search, so it stays out of the list of expected tiles.
        grid.Add(tile, at);
        if (std::isfinite(at.x))
            tiles.push_back(&tile);
    }
    for (Vec3 from :
         {Vec3{1, 0, 1}, Vec3{-8e6f, 0, 9e6f}, Vec3{2e6f, 0, -1e6f}, Vec3{1e7f, 0, 2e7f}, Vec3{-5e4f, 0, 0}})
    {
        GrassObj* best = nullptr;
        // The plain search over all tiles is the reference. It works in doubles because squared
        // distances here pass 1e14, where single precision moves in steps of about 8 million.
        double bestSqr = std::numeric_limits<double>::max();
        for (GrassObj* t : tiles)
        {
            const Vec3 p = t->GetTransform().Position();
            const double dx = double(p.x) - from.x;
            const double dz = double(p.z) - from.z;
            if (dx * dx + dz * dz < bestSqr)
                bestSqr = dx * dx + dz * dz, best = t;
        }
        // FindNearest asks the caller's condition about a tile, which here turns away the one with
        // no valid place.
        EXPECT_EQ(grid.FindNearest(from, [](const GrassObj& t)
                                   { return std::isfinite(t.GetTransform().Position().x); }),
                  best)
            << from.x << ", " << from.z;
    }
}

TEST(GrassGrid, ATileItNeverHeldIsLeftOutOfItsCounts)
{
    GrassGrid grid;
    grid.Reset(0, 0, 8, 8);
    grid.Add({}, {1, 0, 1});
    grid.AddFlower({5, 0, 5}, 0.5f);
    // A default slot belongs to a tile that was never added, so these three calls must change
    // nothing: the one tile stays counted and the flower can still be found.
    grid.SetStanding(GrassGrid::Slot{}, false);
    grid.Remove(GrassGrid::Slot{});
    grid.SetFlowerStanding(GrassGrid::Slot{}, false);
    EXPECT_EQ(grid.StandingCount(), 1);
    EXPECT_TRUE(grid.MayHaveFlowerNear({5, 0, 5}, 0.1f));
}

#if PELLORA_ASSERTS
TEST(GrassGridDeathTest, ASlotItNeverGaveOutOrAFlowerCountedOffTwiceStopsTheProgram)
{
    // In this style the child process runs the test again from its start, which keeps death tests
    // dependable when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GrassGrid grid;
    grid.Reset(0, 0, 40, 40);
    const GrassGrid::Slot tile = grid.Add({}, {38, 0, 38});
    const GrassGrid::Slot flower = grid.AddFlower({38, 0, 38}, 0.5f);
    // Tile and flower lie on the same spot, so the place cannot give the mistake away; the grid
    // has to notice that the slot is of the wrong kind.
    EXPECT_DEATH(grid.SetStanding(flower, false), "grass tile's slot that this grid never gave out");

    // The first count-off happens in this process and lasts. The second runs in a child process,
    // so its failure leaves the grid here as it was.
    grid.SetFlowerStanding(flower, false);
    EXPECT_DEATH(grid.SetFlowerStanding(flower, false), "counted off twice");

    grid.Reset(0, 0, 1, 1); // one cell: both old slots point past it
    // Slots do not outlive a Reset; their holders must add themselves again to get new ones.
    EXPECT_DEATH(grid.SetStanding(tile, false), "never gave out");
    EXPECT_DEATH(grid.Remove(tile), "never gave out");
    EXPECT_DEATH(grid.SetFlowerStanding(flower, true), "flower's slot that this grid never gave out");
}
#endif
