// What the screen shows, as a person-like pilot learns it: exactly the
// standing grass and the gems the camera puts on the screen below the HUD bar,
// and the player's character while it is there.
#include "game/camera/ScreenView.h"
#include "game/field/GrassGrid.h"
#include "game/field/GrassObj.h"
#include "game/pilots/Autopilot.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Screen.h"
#include "platform/render/components/Camera.h"
#include "tests/support/ShippedRound.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace Platform;
using Pellora::GrassObj;
using Pellora::ScreenView;
using ShippedTests::ShippedRound;

namespace
{
using Points = std::vector<std::pair<float, float>>;

Points Sorted(const std::vector<Vec3>& at)
{
    Points out;
    for (const Vec3& p : at)
        out.emplace_back(p.x, p.z);
    std::sort(out.begin(), out.end());
    return out;
}

/// Where the camera puts `world` on the screen, and whether that is below the HUD bar.
bool OnScreen(Vec3 world)
{
    const Vec3 p = Camera::Main()->WorldToScreenPoint(world);
    const float h = static_cast<float>(Screen::Height());
    return p.z > 0.0f && p.x >= 0.0f && p.x <= static_cast<float>(Screen::Width()) && p.y >= 0.0f &&
           p.y <= h * (1.0f - ScreenView::HUD_SHARE);
}
} // namespace

TEST(ScreenView, ItShowsExactlyTheStandingGrassAndGemsTheCameraPutsOnTheScreenBelowTheHudBar)
{
    ShippedRound round;
    ASSERT_TRUE(round.Load("Game", 4));
    ASSERT_TRUE(round.RunUntilPlaying());
    round.RunUntil([] { return false; }, 6.0f); // mown paths and gems about
    GameObject& gem = GameObject::Create("SeenGem");
    gem.SetTag("Gem");
    const Transform& player = ShippedRound::Object("Player").GetTransform();
    gem.GetTransform().SetPosition(player.Position() + Vec3{0, 0, 6});
    GameObject& hidden = GameObject::Create("HiddenGem");
    hidden.SetTag("Gem");
    hidden.GetTransform().SetPosition(player.Position() + Vec3{0, 0, -30});

    ScreenView view;
    ASSERT_TRUE(view.Update());
    ScreenView::Glance glance;
    view.Look(&player, 1.0f, glance);

    Points expected;
    int standing = 0;
    ShippedRound::Field()->Grid().ForEachStanding(
        [&](const GrassObj& tile)
        {
            ++standing;
            const Vec3 at = tile.GetTransform().Position();
            if (OnScreen(at + Vec3::Up() * ScreenView::SEEN_HEIGHT))
                expected.emplace_back(at.x, at.z);
        });
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Sorted(glance.grass), expected);
    std::vector<Vec3> gems;
    for (const GameObject* g : GameObject::FindGameObjectsWithTag("Gem"))
        if (OnScreen(g->GetTransform().Position() + Vec3::Up() * ScreenView::SEEN_HEIGHT))
            gems.push_back(g->GetTransform().Position());
    EXPECT_EQ(Sorted(glance.gems), Sorted(gems));
    EXPECT_GT(expected.size(), 100u);
    EXPECT_LT(expected.size() * 3, static_cast<size_t>(standing)) << "the screen shows a part of the field";
    EXPECT_NE(std::find(glance.gems.begin(), glance.gems.end(), gem.GetTransform().Position()),
              glance.gems.end());
    EXPECT_EQ(std::find(glance.gems.begin(), glance.gems.end(), hidden.GetTransform().Position()),
              glance.gems.end())
        << "the gem behind the camera does not show";
    EXPECT_TRUE(glance.sawSelf);
    EXPECT_EQ(glance.self, player.Position());
    EXPECT_EQ(glance.time, 1.0f);
    EXPECT_TRUE(view.ShowsGrass());

    // A point just under the HUD bar shows; one just above it does not.
    const Vec3 camera = Camera::Main()->GetTransform().Position();
    const Vec3 ahead = Camera::Main()->GetTransform().Forward();
    EXPECT_TRUE(view.Shows(camera + ahead * 10.0f));
    EXPECT_FALSE(view.Shows(camera - ahead * 10.0f));
}
