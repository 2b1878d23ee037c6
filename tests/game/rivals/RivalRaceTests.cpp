// The race for the grass as one computer mower judges it, on a grid of its own:
// the patch it heads for when nothing near is its own (a patch it is first to
// over a nearer lone tile, a near patch over a far one, nothing where every tile
// is claimed), and grass round another computer mower's goal left to that mower.
#include "game/field/GrassGrid.h"
#include "game/field/GrassObj.h"
#include "game/rivals/NpcObj.h"
#include "game/rivals/RivalRace.h"
#include "platform/core/objects/Transform.h"
#include "tests/support/GameTestWorld.h"

#include <vector>

using namespace Platform;
using Pellora::GrassGrid;
using Pellora::GrassObj;
using Pellora::NpcObj;
using Pellora::RivalRace;

namespace
{

constexpr float SPEED = 5.0f;
const RivalRace::Usable ANY = [](const GrassObj&) { return true; };

class RivalRaceTest : public GameTests::GameWorld
{
protected:
    RivalRaceTest() { grid.Reset(-40, -40, 40, 40); }

    GrassObj& Tile(Vec3 at)
    {
        GameObject& o = (*engine)->CreateObject("Grass");
        o.GetTransform().SetPosition(at);
        GrassObj& tile = o.AddComponent<GrassObj>();
        grid.Add(tile, at);
        return tile;
    }
    /// A block of `across` x `deep` tiles a unit apart from `corner`.
    void Block(Vec3 corner, int across, int deep)
    {
        for (int x = 0; x < across; ++x)
            for (int z = 0; z < deep; ++z)
                Tile(corner + Vec3{static_cast<float>(x), 0, static_cast<float>(z)});
    }
    GameObject& Other(const char* tag, Vec3 at)
    {
        GameObject& o = (*engine)->CreateObject(tag);
        o.SetTag(tag);
        o.GetTransform().SetPosition(at);
        return o;
    }
    /// The judging mower at `at`, racing the others made so far.
    RivalRace Race(Vec3 at)
    {
        self = &(*engine)->CreateObject("Self");
        self->SetTag("NPC");
        self->GetTransform().SetPosition(at);
        RivalRace race;
        race.Track(*self);
        race.SetSpeeds(SPEED, SPEED);
        return race;
    }
    static Vec3 At(const GrassObj* tile)
    {
        return tile ? tile->GetTransform().Position() : Vec3{1e9f, 0, 1e9f};
    }

    GrassGrid grid;
    GameObject* self = nullptr;
};

} // namespace

TEST_F(RivalRaceTest, APatchItIsFirstToBeatsANearerLoneTileAndANearPatchBeatsAFarOne)
{
    Tile({3, 0, 0});           // a lone tile, 3 units off
    Block({-12, 0, -2}, 4, 4); // a patch of 16, 12 units off
    Block({30, 0, 30}, 4, 4);  // the same patch across the field
    RivalRace race = Race({0, 0, 0});
    const Vec3 chosen = At(race.PatchToWin(grid, {0, 0, 0}, ANY));
    EXPECT_LT(chosen.x, -8.0f) << "the near patch, not the lone tile nor the far patch";
    EXPECT_GT(chosen.x, -10.0f) << "its nearest tile";
}

TEST_F(RivalRaceTest, AFarTripAcrossCutGroundLosesToNearerGrassSomebodyElseIsFirstTo)
{
    // The player stands in the near patch and is first to all of it; the far patch is this mower's alone.
    Block({-6, 0, -2}, 4, 4);
    Other("Player", {-4, 0, 0});
    Block({30, 0, 30}, 4, 4);
    RivalRace race = Race({0, 0, 0});
    EXPECT_LT(race.Lead({-5, 0, 0}, {0, 0, 0}), 0.0f) << "the near patch is the player's";
    const Vec3 chosen = At(race.PatchToWin(grid, {0, 0, 0}, ANY));
    EXPECT_LT(chosen.x, 0.0f) << "shared grass near by, not 40 units across the field";
}

TEST_F(RivalRaceTest, GrassRoundAnotherComputerMowersGoalIsLeftToItAndWithNothingElseThereIsNoPatch)
{
    Block({8, 0, -1}, 3, 3);
    GrassObj& goal = Tile({9, 0, 3});
    // Another computer mower beside the patch, on its way to a tile in it: it is there long before.
    GameObject& other = Other("NPC", {12, 0, 3});
    NpcObj& npc = other.AddComponent<NpcObj>();
    npc.SetTarget(&goal.GetTransform());
    RivalRace race = Race({0, 0, 0});
    EXPECT_EQ(race.PatchToWin(grid, {0, 0, 0}, ANY), nullptr) << "every tile is round its goal";
    // LeastBehind still names one, when there is nothing else.
    EXPECT_NE(race.LeastBehind(grid, {0, 0, 0}, 1e9f, ANY), nullptr);

    GrassObj& free = Tile({-20, 0, 0});
    EXPECT_EQ(race.PatchToWin(grid, {0, 0, 0}, ANY), &free) << "the far tile nobody has claimed";
    EXPECT_EQ(race.LeastBehind(grid, {0, 0, 0}, 1e9f, ANY), &free);
    // Tiles it may not take (just given up) are no patch either.
    const RivalRace::Usable notFree = [&](const GrassObj& g) { return &g != &free; };
    EXPECT_EQ(race.PatchToWin(grid, {0, 0, 0}, notFree), nullptr);
}
