// The game's own templates copied instead of built from their data: the field
// tiles and the cut effect are copied, each copy's trigger joins the physics
// world once, and a round played with copies is the very round played with
// every object built from its data.
#include "game/field/GrassObj.h"
#include "platform/core/runtime/EventLog.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Assets.h"
#include "platform/scene/TemplateCopier.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using namespace Platform;
using ReliabilityTests::HeadlessGame;

namespace
{

/// The event log of the first round from level 0 (the field, its start, its ranking).
std::vector<std::string> FirstRound(bool copies, const std::string& dir)
{
    TemplateCopier::SetEnabled(copies);
    std::vector<std::string> lines;
    {
        HeadlessGame game(PELLORA_ASSET_DIR, dir);
        EXPECT_TRUE(game.LoadScene("Game"));
        EXPECT_TRUE(game.PlayRounds(1));
        // The build's longest frame is the one figure of the wall clock.
        static const std::regex measured("\"build_ms_max\":[-0-9.e+]+");
        for (const std::string& line : EventLog::Lines())
            lines.push_back(std::regex_replace(line, measured, "\"build_ms_max\":_"));
    }
    TemplateCopier::SetEnabled(true);
    return lines;
}

TEST(TemplateCopyRound, ARoundWithCopiedTilesIsTheRoundWithTilesBuiltFromTheirData)
{
    TestSupport::TempDir dir("pellora-copy-round");
    const std::vector<std::string> fromData = FirstRound(false, dir.File("data"));
    const std::vector<std::string> copied = FirstRound(true, dir.File("copies"));
    ASSERT_GE(fromData.size(), 3u) << "field_ready, game_started, game_finished";
    EXPECT_EQ(copied, fromData);
}

TEST(TemplateCopyRound, TheFieldTilesAndTheCutEffectAreCopiedAndTheirTriggersJoinOnce)
{
    TestSupport::TempDir dir("pellora-copy-tiles");
    HeadlessGame game(PELLORA_ASSET_DIR, dir.File("data"));
    for (const char* path : {"Templates/GrassTile", "Templates/FlowerTile", "Templates/CutEffect"})
    {
        SCOPED_TRACE(path);
        EXPECT_TRUE(TemplateCopier::Copies(Assets::LoadTemplate(path)));
    }
    TemplateRef tile = Assets::LoadTemplate("Templates/GrassTile");
    GameObject& field = game.Engine().CreateObject("Field");
    const size_t before = PhysicsSystem::Get().World().ColliderCount();
    std::vector<GameObject*> tiles;
    for (int i = 0; i < 4; ++i)
        tiles.push_back(Instantiate(tile, Vec3{3.0f * static_cast<float>(i), 0, 0},
                                    Quat::Euler(0, 15.0f * static_cast<float>(i), 0), &field.GetTransform()));
    EXPECT_EQ(PhysicsSystem::Get().World().ColliderCount(), before + tiles.size());
    for (GameObject* t : tiles)
    {
        ASSERT_TRUE(t);
        std::vector<Collider*> hit = Physics::OverlapSphere(t->GetTransform().Position() + Vec3{0, 0.3f, 0},
                                                            0.1f, 1u << 8, QueryTriggerInteraction::Collide);
        ASSERT_EQ(hit.size(), 1u);
        EXPECT_EQ(&hit.front()->GetGameObject(), t) << "each copy's own trigger, where the copy stands";
        EXPECT_TRUE(t->GetComponent<Pellora::GrassObj>());
    }
}

} // namespace
