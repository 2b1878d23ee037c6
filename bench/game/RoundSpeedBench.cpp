// How fast the game plays itself headless, on one core: the three rounds from
// level 0 that `pellora --headless --scene Game --games 3 --seed 1` plays,
// start-up (the process and the first scene load) left out; with and without
// the navigation mesh cache, template copies and the visuals (which a headless
// run leaves out), side by side; and one reload of the game scene on its own.
#include "BenchGame.h"
#include "platform/core/runtime/Application.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateCopier.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace Platform;

namespace
{

using Clock = std::chrono::steady_clock;

/// A game that never ends is a fault, not a slow run.
constexpr int64_t MAX_FRAMES = 60 * 60 * 30;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_HeadlessThreeRounds(benchmark::State& state)
{
    const bool cache = state.range(0) != 0;
    TemplateCopier::SetEnabled(state.range(1) != 0);
    Application::SetUpdatesVisuals(state.range(2) != 0);
    double wall = 0.0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        BenchGame game("pellora-bench-rounds", 3);
        if (!cache)
            NavigationSystem::Get().MeshCache().SetCapacity(0);
        game.LoadScene("Game");
        const Clock::time_point start = Clock::now();
        int64_t n = 0;
        for (; !Application::IsQuitRequested() && n < MAX_FRAMES; ++n)
            game.Frame();
        const double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        wall += seconds;
        frames += n;
    }
    TemplateCopier::SetEnabled(true);
    Application::SetUpdatesVisuals(true);
    const double simulated = static_cast<double>(frames) * BenchGame::FRAME;
    state.counters["x_real_time"] = simulated / wall;
    state.counters["game_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessThreeRounds)
    ->ArgNames({"nav_cache", "copies", "visuals"})
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->Args({0, 1, 0})
    ->Args({1, 0, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

/// The game scene loaded again, as after a round: what the next level waits for before its first frame.
void BM_GameSceneReload(benchmark::State& state)
{
    const bool cache = state.range(0) != 0;
    BenchGame game("pellora-bench-reload", 0);
    if (!cache)
        NavigationSystem::Get().MeshCache().SetCapacity(0);
    game.LoadScene("Game");
    game.Frame();
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        SceneManager::LoadSceneImmediately("Game");
        state.SetIterationTime(SecondsSince(start));
        state.PauseTiming();
        game.Frame();
        state.ResumeTiming();
    }
    state.counters["nav_builds"] = static_cast<double>(NavigationSystem::Get().MeshCache().Builds());
}
BENCHMARK(BM_GameSceneReload)
    ->ArgName("nav_cache")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace
