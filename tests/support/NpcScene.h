#pragma once
// A small real scene for the computer mower tests (see NpcTestWorld.h), run one
// physics step at a time so a test can watch what each step changes.
#include "game/field/GrassObj.h"
#include "game/rivals/NpcObj.h"
#include "game/round/GameManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/time/Time.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/NpcTestWorld.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace NpcTests
{

/// Seconds of one physics step, and of every frame these scenes run.
inline constexpr float STEP = 0.02f;

/// Loads a scene built from NpcTestWorld's pieces and steps it.
class NpcScene : public ::testing::Test
{
protected:
    void SetUp() override { Platform::Time::SetFixedDeltaTime(STEP); }

    /// Loads `objects`, runs the first frame (every Start, the first step, the
    /// navigation mesh) and sets whether the game is playing.
    void LoadAndStart(const std::vector<std::string>& objects, bool playing)
    {
        Load(Scene(objects));
        engine.Frame(STEP);
        game = Pellora::GameManager::Instance();
        ASSERT_NE(game, nullptr);
        game->SetIsGamePlay(playing);
        counter = Platform::GameObject::Find("GameManager")->GetComponent<StepCounter>();
    }
    /// Runs frames of one step each until exactly one more step has run.
    void OneStep()
    {
        int before = counter->steps;
        while (counter->steps == before)
            engine.Frame(STEP);
        ASSERT_EQ(counter->steps, before + 1) << "a frame ran more than one physics step";
    }

    /// The computer mower of the object `name`.
    Pellora::NpcObj* Npc(const char* name)
    {
        return Platform::GameObject::Find(name)->GetComponent<Pellora::NpcObj>();
    }
    /// The tile of the object `name`.
    Pellora::GrassObj* TileAt(const char* name)
    {
        return Platform::GameObject::Find(name)->GetComponent<Pellora::GrassObj>();
    }
    /// The transform of the object `name`.
    Platform::Transform* Tf(const char* name) { return &Platform::GameObject::Find(name)->GetTransform(); }
    /// The radius of the search sphere of the computer mower `mower`.
    float SphereRadius(const char* mower)
    {
        return Tf(mower)->Find("Search")->GetGameObject().GetComponent<Platform::SphereCollider>()->Radius();
    }

    TestSupport::TestEngine engine;
    /// The scene's game flow controller, once loaded.
    Pellora::GameManager* game = nullptr;
    /// Counts the physics steps run.
    StepCounter* counter = nullptr;
};

} // namespace NpcTests
