#pragma once
// The app as `pellora --headless` runs it, inside a test: the app's services,
// a scene by name from an asset folder, fixed 1/60 s frames, the rounds going
// on until the test stops (no --games limit), and a record of the log.
#include "app/SystemManager.h"
#include "game/round/RoundDirector.h"
#include "game/round/RoundOptions.h"
#include "main/AllComponents.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/EventLog.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/Random.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiPointerRouter.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace ReliabilityTests
{

class HeadlessGame
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    /// `assetsRoot`: the asset folder; `dataDir`: the persistent data folder (created); events go beside it.
    HeadlessGame(const std::string& assetsRoot, const std::string& dataDir)
    {
        Platform::Log::SetEchoToStderr(false);
        Platform::Application::SetHeadless(true);
        Platform::Application::ClearQuitRequest();
        std::filesystem::create_directories(dataDir);
        Platform::Application::SetPersistentDataPath(dataDir);
        Platform::EventLog::Open(dataDir + ".events.jsonl");
        Platform::EventLog::ClearLines();
        Pellora::RoundOptions::Use({});
        Platform::Random::InitState(1);
        Platform::Assets::SetRoot(assetsRoot);
        Platform::Assets::ClearCache();
        Pellora::RoundDirector::ResetRounds();
        m_engine = std::make_unique<Platform::Engine>();
        Pellora::RegisterAllComponents();
        m_engine->GetSystem<Platform::UiPointerRouter>(); // the headless runner's frame routes pointers
        Platform::SceneManager::RunStartupHooks();
        BaseSystem::SystemManager::Create(); // what the start-up hook does, should an earlier test have reset
                                             // the hooks
    }
    ~HeadlessGame()
    {
        // The normal quit path, as main takes it.
        m_engine->SendApplicationQuit();
        m_engine->DestroyAllObjects();
        m_engine.reset();
        Platform::EventLog::Close();
        Platform::SceneManager::ResetForTests();
        Pellora::RoundDirector::ResetRounds();
        Pellora::RoundOptions::Use({});
        Platform::Assets::SetRoot(PELLORA_ASSET_DIR);
        Platform::Assets::ClearCache();
        Platform::Log::SetEchoToStderr(true);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Platform::Engine& Engine() { return *m_engine; }
    const Platform::LogCapture& Log() const { return m_log; }
    /// Forgets the lines recorded so far (a long run would otherwise grow by its own record).
    void ClearLog() { m_log.Clear(); }
    bool LoadScene(const std::string& name) { return Platform::SceneManager::LoadSceneImmediately(name); }
    void Frame() { m_engine->RunFrame(FRAME); }

    /// Runs frames until `done()` holds after one; false when `maxFrames` pass first.
    template <class Done> bool RunUntil(Done&& done, int64_t maxFrames)
    {
        for (int64_t i = 0; i < maxFrames; ++i)
        {
            Frame();
            if (done())
                return true;
        }
        return false;
    }
    /// Runs until `rounds` rounds in all have finished; false after `maxFrames`.
    bool PlayRounds(int rounds, int64_t maxFrames = 60 * 60 * 10)
    {
        return RunUntil([rounds] { return Pellora::RoundDirector::RoundsFinished() >= rounds; }, maxFrames);
    }

private:
    Platform::LogCapture m_log; // first, so it outlives the engine and hears the quit path
    std::unique_ptr<Platform::Engine> m_engine;
};

} // namespace ReliabilityTests
