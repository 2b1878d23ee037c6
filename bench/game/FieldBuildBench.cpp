// How long the frames are while the field of the largest level builds: the
// longest single frame (a hitch the player would see at 60 fps), the build's
// own longest frame of work (field_ready's build_ms_max), and the number of
// frames until the field is ready. Each iteration reloads the game scene, as
// the next level does. Run it on one core:
//   taskset -c 3 build/pellora_game_bench --benchmark_filter=FieldBuild
#include "BenchGame.h"

#include "app/services/LocalSaveData.h"
#include "game/field/BreakObjectManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace Platform;

namespace
{

constexpr int LARGEST_LEVEL = 4;
constexpr int MAX_BUILD_FRAMES = 600;

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_FieldBuildOfTheLargestLevel(benchmark::State& state)
{
    std::vector<double> longestPerBuild;
    double framesSum = 0.0;
    double buildMsSum = 0.0;
    double buildWorkMax = 0.0;
    int tiles = 0;
    {
        BenchGame game("pellora-bench-field", 0);
        for (auto _ : state)
        {
            state.PauseTiming();
            MirvoLib::LocalSaveData::instance()->SetInt("level", LARGEST_LEVEL);
            game.LoadScene("Game");
            state.ResumeTiming();
            int frames = 0;
            double buildMs = 0.0;
            double longestFrameMs = 0.0;
            for (; frames < MAX_BUILD_FRAMES; ++frames)
            {
                Pellora::BreakObjectManager* field = Pellora::BreakObjectManager::Instance();
                if (field && field->IsReady())
                    break;
                const auto start = std::chrono::steady_clock::now();
                game.Frame();
                const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
                longestFrameMs = std::max(longestFrameMs, ms);
                buildMs += ms;
            }
            longestPerBuild.push_back(longestFrameMs);
            framesSum += frames;
            buildMsSum += buildMs;
            if (Pellora::BreakObjectManager* field = Pellora::BreakObjectManager::Instance())
            {
                tiles = field->Count();
                buildWorkMax = std::max(buildWorkMax, field->BuildMsMax());
            }
        }
    }
    const double n = static_cast<double>(state.iterations());
    // The worst build, and the middle one: a busy machine can stretch any single frame.
    std::sort(longestPerBuild.begin(), longestPerBuild.end());
    state.counters["longest_frame_ms"] = longestPerBuild.back();
    state.counters["longest_frame_ms_median"] = longestPerBuild[longestPerBuild.size() / 2];
    state.counters["build_frames"] = framesSum / n;
    state.counters["build_ms_total"] = buildMsSum / n;
    state.counters["grass_count"] = tiles;
    state.counters["build_ms_max"] = buildWorkMax;
}
BENCHMARK(BM_FieldBuildOfTheLargestLevel)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
