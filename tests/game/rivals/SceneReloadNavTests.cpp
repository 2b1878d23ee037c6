// The game scene loaded again for the next level stands on the same ground: its
// navigation mesh comes from the cache, and the computer mowers stand on it.
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(SceneReloadNav, TheNextLevelOnTheSameGroundReusesTheMeshAndItsMowersStandOnIt)
{
    TestSupport::TempDir dir("pellora-reload-nav");
    ReliabilityTests::HeadlessGame game(PELLORA_ASSET_DIR, dir.File("data"));
    ASSERT_TRUE(game.LoadScene("Game"));
    game.Frame();
    NavMeshCache& cache = NavigationSystem::Get().MeshCache();
    const uint64_t builds = cache.Builds();
    ASSERT_TRUE(NavigationSystem::Get().Mesh());
    const std::vector<unsigned char> first = NavigationSystem::Get().Mesh()->CopyTileData();

    ASSERT_TRUE(game.PlayRounds(1));
    ASSERT_TRUE(game.RunUntil([&] { return cache.Hits() > 0; }, 60 * 30)) << "the ranking's reload came";
    EXPECT_EQ(cache.Builds(), builds) << "no Recast build for the next level";
    ASSERT_TRUE(NavigationSystem::Get().Mesh());
    EXPECT_EQ(NavigationSystem::Get().Mesh()->CopyTileData(), first);
    game.Frame();
    int placed = 0;
    for (GameObject* npc : GameObject::FindGameObjectsWithTag("NPC"))
        if (NavMeshAgent* agent = npc->GetComponent<NavMeshAgent>(); agent && agent->IsOnNavMesh())
            ++placed;
    EXPECT_EQ(placed, 3);
}
