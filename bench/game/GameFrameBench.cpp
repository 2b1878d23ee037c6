// One frame of the real game scene while a round is played: the largest level
// with four mowers mowing, and the same with 40,000 more tiles standing idle
// beside the field (they must cost next to nothing per frame).
#include "app/SystemManager.h"
#include "app/services/LocalSaveData.h"
#include "game/BreakObjectManager.h"
#include "game/GameManager.h"
#include "main/AllComponents.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace Platform;

namespace
{

constexpr float FRAME = 1.0f / 60.0f;
constexpr int LARGEST_LEVEL = 4;

/// The game scene at the largest level, run until the round is under way.
void StartRound(Engine& engine, const std::filesystem::path& dir)
{
    std::filesystem::create_directories(dir);
    Log::SetEchoToStderr(false);
    Application::SetHeadless(true);
    Application::SetPersistentDataPath(dir.string());
    EventLog::Open((dir / "events.jsonl").string());
    Random::InitState(1);
    Pellora::RegisterAllComponents();
    BaseSystem::SystemManager::Create();
    MirvoLib::LocalSaveData::instance()->SetInt("level", LARGEST_LEVEL);
    SceneManager::LoadSceneImmediately("Game");
    for (int i = 0; i < 600; ++i)
    {
        engine.RunFrame(FRAME);
        if (Pellora::GameManager* game = Pellora::GameManager::Instance(); game && game->IsGamePlay())
            break;
    }
    // Into the round, where every mower is cutting.
    for (int i = 0; i < 300; ++i)
        engine.RunFrame(FRAME);
}

void RunRoundFrames(benchmark::State& state, Engine& engine)
{
    for (auto _ : state)
        engine.RunFrame(FRAME);
    Pellora::BreakObjectManager* field = Pellora::BreakObjectManager::Instance();
    state.counters["grass_left"] = field ? field->Count() : -1;
    Pellora::GameManager* game = Pellora::GameManager::Instance();
    state.counters["still_playing"] = game && game->IsGamePlay() ? 1 : 0;
}

void BM_GameFrameOfTheLargestLevel(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path() / "pellora-bench-round";
    {
        Engine engine;
        StartRound(engine, dir);
        RunRoundFrames(state, engine);
    }
    EventLog::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameFrameOfTheLargestLevel)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_GameFrameWith40000IdleTilesBeside(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path() / "pellora-bench-idle";
    {
        Engine engine;
        StartRound(engine, dir);
        TemplateRef tile = Assets::LoadTemplate("Templates/GrassTile");
        GameObject& meadow = engine.CreateObject("IdleMeadow");
        for (int z = 0; z < 200; ++z)
            for (int x = 0; x < 200; ++x)
                Instantiate(tile, Vec3{100.5f + static_cast<float>(x), 0, -99.5f + static_cast<float>(z)},
                            Quat::Identity(), &meadow.GetTransform());
        engine.RunFrame(FRAME);
        RunRoundFrames(state, engine);
        state.counters["idle_tiles"] = 40000;
    }
    EventLog::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameFrameWith40000IdleTilesBeside)->Unit(benchmark::kMicrosecond)->Iterations(1500);

} // namespace
