#pragma once
// The shipped game scenes played in this process as `pellora --headless` plays
// them: the app's services on a fresh data folder, a scene by name at a chosen
// level, fixed 1/60 s frames, and lookups of the mowers.
#include "app/services/LocalSaveData.h"
#include "game/field/BreakObjectManager.h"
#include "game/round/GameManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Random.h"
#include "platform/core/time/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiPointerRouter.h"
#include "tests/support/AppRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace ShippedTests
{

class ShippedRound
{
    // First, so that it is removed last: the engine's tear-down still writes the save file there.
    TestSupport::TempDir m_dir{"pellora-shipped"};
    TestSupport::AppRun m_app{m_dir};

public:
    static constexpr float FRAME = TestSupport::TestEngine::FRAME;

    ShippedRound()
    {
        // As the headless runner does: scripted touches and the mouse reach the UI.
        engine->GetSystem<Platform::UiPointerRouter>();
    }

    /// Loads the shipped scene `scene` at level `level` with the shared random source at `seed`.
    bool Load(const std::string& scene, int level, uint32_t seed = 1)
    {
        Platform::Random::InitState(seed);
        MirvoLib::LocalSaveData::instance()->SetInt("level", level);
        return Platform::SceneManager::LoadSceneImmediately(scene);
    }
    /// Runs frames until `done` holds or `seconds` of game time have passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / FRAME) + 1; ++i)
        {
            if (done())
                return true;
            engine.Frame();
        }
        return done();
    }
    /// Runs frames until the countdown has started the game (at most 10 s).
    bool RunUntilPlaying()
    {
        return RunUntil([] { return Game() && Game()->IsGamePlay(); }, 10.0f);
    }
    /// Plays on until the game has finished, calling `eachFrame` after every frame; whether it did.
    bool PlayToEnd(float seconds, const std::function<void()>& eachFrame = {})
    {
        return RunUntil(
            [&]
            {
                if (eachFrame)
                    eachFrame();
                return Game() && Game()->IsGameEnd();
            },
            seconds);
    }
    /// Game seconds since the game started.
    static float PlayTime() { return Platform::Time::GameTime() - Game()->GameStartTime(); }

    static Pellora::GameManager* Game() { return Pellora::GameManager::Instance(); }
    static Pellora::BreakObjectManager* Field() { return Pellora::BreakObjectManager::Instance(); }
    static Platform::GameObject& Object(const char* name) { return *Platform::GameObject::Find(name); }

    TestSupport::TestEngine& engine = m_app.engine;
};

} // namespace ShippedTests
