// One frame of the real game scene while a round is played: the largest level
// with four mowers mowing, and the same with 40,000 more tiles standing idle
// beside the field (they must cost next to nothing per frame).
#include "BenchGame.h"

#include "game/field/BreakObjectManager.h"
#include "game/round/GameManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/scene/Assets.h"

#include <benchmark/benchmark.h>

using namespace Platform;

namespace
{

constexpr int LARGEST_LEVEL = 4;

/// The game scene at the largest level, run until the round is under way.
void StartRound(BenchGame& game)
{
    game.LoadScene("Game");
    for (int i = 0; i < 600; ++i)
    {
        game.Frame();
        if (Pellora::GameManager* manager = Pellora::GameManager::Instance();
            manager && manager->IsGamePlay())
            break;
    }
    // Into the round, where every mower is cutting.
    for (int i = 0; i < 300; ++i)
        game.Frame();
}

void RunRoundFrames(benchmark::State& state, BenchGame& game)
{
    for (auto _ : state)
        game.Frame();
    Pellora::BreakObjectManager* field = Pellora::BreakObjectManager::Instance();
    state.counters["grass_left"] = field ? field->Count() : -1;
    Pellora::GameManager* manager = Pellora::GameManager::Instance();
    state.counters["still_playing"] = manager && manager->IsGamePlay() ? 1 : 0;
}

void BM_GameFrameOfTheLargestLevel(benchmark::State& state)
{
    BenchGame game("pellora-bench-round", 0, LARGEST_LEVEL);
    StartRound(game);
    RunRoundFrames(state, game);
}
BENCHMARK(BM_GameFrameOfTheLargestLevel)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_GameFrameWith40000IdleTilesBeside(benchmark::State& state)
{
    BenchGame game("pellora-bench-idle", 0, LARGEST_LEVEL);
    StartRound(game);
    {
        TemplateRef tile = Assets::LoadTemplate("Templates/GrassTile");
        GameObject& meadow = game.Engine().CreateObject("IdleMeadow");
        for (int z = 0; z < 200; ++z)
            for (int x = 0; x < 200; ++x)
                Instantiate(tile, Vec3{100.5f + static_cast<float>(x), 0, -99.5f + static_cast<float>(z)},
                            Quat::Identity(), &meadow.GetTransform());
    }
    game.Frame();
    RunRoundFrames(state, game);
    state.counters["idle_tiles"] = 40000;
}
BENCHMARK(BM_GameFrameWith40000IdleTilesBeside)->Unit(benchmark::kMicrosecond)->Iterations(1500);

} // namespace
