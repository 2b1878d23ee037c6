// The way to the last tiles: the HUD's guide points at the screen's edge
// towards the nearest standing grass out of view whenever none shows, and
// once little is left, and says nothing while grass shows and plenty stands.
#include "game/camera/ScreenView.h"
#include "game/field/GrassGrid.h"
#include "game/field/GrassObj.h"
#include "game/hud/UIGrassGuide.h"
#include "game/pilots/Autopilot.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Screen.h"
#include "platform/render/components/Camera.h"
#include "tests/support/ShippedRound.h"

#include <limits>
#include <vector>

using namespace Platform;
using Pellora::GrassObj;
using Pellora::ScreenView;
using Pellora::UIGrassGuide;
using ShippedTests::ShippedRound;

namespace
{
/// A round of level 4 under way with nobody mowing: the player and the rivals stand still.
void StillRound(ShippedRound& round)
{
    ASSERT_TRUE(round.Load("Game", 4));
    ShippedRound::Object("Player").GetComponent<Pellora::Autopilot>()->SetEnabled(false);
    for (const char* npc : {"Npc0", "Npc1", "Npc2"})
        ShippedRound::Object(npc).SetActive(false);
    ASSERT_TRUE(round.RunUntilPlaying());
    // Past the camera's settling from the start view to its place behind the mower.
    round.RunUntil([] { return false; }, 1.5f);
}

/// Cuts every standing tile for which `cut` holds.
template <class Cut> void CutWhere(Cut&& cut)
{
    std::vector<GrassObj*> tiles;
    ShippedRound::Field()->Grid().ForEachStanding([&](GrassObj& tile) { tiles.push_back(&tile); });
    for (GrassObj* tile : tiles)
        if (cut(*tile))
            tile->Break();
}

GrassObj* NearestStanding(Vec3 from)
{
    GrassObj* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    ShippedRound::Field()->Grid().ForEachStanding(
        [&](GrassObj& tile)
        {
            Vec3 d = tile.GetTransform().Position() - from;
            d.y = 0.0f;
            if (d.Length() < bestDistance)
            {
                bestDistance = d.Length();
                best = &tile;
            }
        });
    return best;
}
} // namespace

TEST(GrassGuide, WithNoGrassInViewItPointsTowardsTheNearestStandingTileAndStopsOnceGrassShows)
{
    ShippedRound round;
    StillRound(round);
    UIGrassGuide* guide = UIGrassGuide::Current();
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(guide->IsPointing()) << "grass shows and plenty stands";

    ScreenView view;
    ASSERT_TRUE(view.Update());
    CutWhere([&](const GrassObj& t)
             { return view.Shows(t.GetTransform().Position() + Vec3::Up() * ScreenView::SEEN_HEIGHT); });
    round.RunUntil([] { return false; }, 0.3f);
    const Vec3 player = ShippedRound::Object("Player").GetTransform().Position();
    GrassObj* nearest = NearestStanding(player);
    ASSERT_NE(nearest, nullptr);
    ASSERT_TRUE(guide->IsPointing());
    EXPECT_EQ(guide->Target(), nearest);
    // The arrow's way on the screen is the way from the screen's middle to where the tile would show.
    const Vec3 p = Camera::Main()->WorldToScreenPoint(nearest->GetTransform().Position());
    const float h = static_cast<float>(Screen::Height());
    Vec2 expected = Vec2{p.x, p.y} - Vec2{static_cast<float>(Screen::Width()) * 0.5f,
                                          h * (1.0f - ScreenView::HUD_SHARE) * 0.5f};
    if (p.z <= 0.0f)
        expected = expected * -1.0f;
    EXPECT_GT(Vec2::Dot(guide->Direction(), expected.Normalized()), 0.999f);

    // The player goes there and the grass comes into view: no more arrow.
    ShippedRound::Object("Player").GetTransform().SetPosition(nearest->GetTransform().Position() -
                                                              Vec3{0, 0, 4});
    round.RunUntil([] { return false; }, 0.3f);
    EXPECT_FALSE(guide->IsPointing());
}

TEST(GrassGuide, OnceLittleIsLeftItPointsAtGrassOutOfViewEvenWhileSomeShows)
{
    ShippedRound round;
    StillRound(round);
    UIGrassGuide* guide = UIGrassGuide::Current();
    ScreenView view;
    ASSERT_TRUE(view.Update());
    const int start = ShippedRound::Field()->MaxCount();
    // Keep a few tiles in view and a few far away, about a twentieth of the field in all.
    int kept = 0;
    CutWhere(
        [&](const GrassObj& t)
        {
            const bool inView =
                view.Shows(t.GetTransform().Position() + Vec3::Up() * ScreenView::SEEN_HEIGHT);
            if (kept < start / 20 && (kept % 2 == 0) == inView)
            {
                ++kept;
                return false;
            }
            return true;
        });
    round.RunUntil([] { return false; }, 0.3f);
    ASSERT_TRUE(view.Update());
    ASSERT_TRUE(view.ShowsGrass());
    ASSERT_TRUE(guide->IsPointing());
    EXPECT_FALSE(
        view.Shows(guide->Target()->GetTransform().Position() + Vec3::Up() * ScreenView::SEEN_HEIGHT));
}
