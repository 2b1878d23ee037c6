// The field of grass tiles: what one tile costs to create (its objects from the
// template, its trigger in the physics world, its renderer instances) and to
// keep, and the largest level's field built in the real game scene, frame by
// frame, with its longest frame and the bytes each tile holds there. Each with
// template copies (the game's way) and with every tile built from its data
// (the way it was before), side by side.
#include "BenchGame.h"
#include "app/services/LocalSaveData.h"
#include "bench/support/MemoryCounter.h"
#include "game/field/BreakObjectManager.h"
#include "game/field/GrassObj.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Random.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateCopier.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

using namespace Platform;

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int LARGEST_LEVEL = 4;
/// As many tiles as the largest level places (grass and flowers), on a square-ish grid.
constexpr int TILES = 2248;
constexpr int ROW = 48;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Template copies on or off for one benchmark, and back on afterwards.
struct CopiesFor
{
    explicit CopiesFor(bool on) { TemplateCopier::SetEnabled(on); }
    ~CopiesFor() { TemplateCopier::SetEnabled(true); }
};

/// Places the tiles as the field builder does (a grid, a whole-degree yaw each)
/// and makes the physics world take them in, as the first query after a build does.
void PlaceTiles(const TemplateRef& tile, Transform& parent)
{
    for (int i = 0; i < TILES; ++i)
    {
        const Vec3 at{static_cast<float>(i % ROW) - 24.0f, 0.0f, static_cast<float>(i / ROW) - 24.0f};
        const float yaw = static_cast<float>(Random::Range(-180, 180));
        benchmark::DoNotOptimize(Instantiate(tile, at, Quat::Euler(0.0f, yaw, 0.0f), &parent));
    }
    std::vector<RaycastHit> hits =
        Physics::SphereCastAll({0, 5, 0}, 0.2f, Vec3::Down(), 10.0f, ~0u, QueryTriggerInteraction::Collide);
    benchmark::DoNotOptimize(hits.data());
}

void BM_CreateGrassTile(benchmark::State& state)
{
    MemoryCounter::CountBullet();
    const CopiesFor copies(state.range(0) != 0);
    BenchGame game("pellora-bench-tiles", 0);
    TemplateRef tile = Assets::LoadTemplate("Templates/GrassTile");
    double bytes = 0.0;
    double total = 0.0;
    for (auto _ : state)
    {
        GameObject& field = game.Engine().CreateObject("Field");
        const size_t before = MemoryCounter::LiveBytes();
        const Clock::time_point start = Clock::now();
        PlaceTiles(tile, field.GetTransform());
        const double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        total += seconds;
        bytes = static_cast<double>(MemoryCounter::LiveBytes() - before);
        Destroy(field);
        game.Engine().CleanUp();
    }
    state.counters["us_per_tile"] = total * 1e6 / (static_cast<double>(state.iterations()) * TILES);
    state.counters["bytes_per_tile"] = bytes / TILES;
}
BENCHMARK(BM_CreateGrassTile)
    ->ArgName("copies")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

/// Tiles of the field as it stands: grass and flowers under the builder.
int FieldTiles()
{
    Pellora::BreakObjectManager* field = Pellora::BreakObjectManager::Instance();
    return field
               ? static_cast<int>(field->GetGameObject().GetComponentsInChildren<Pellora::GrassObj>().size())
               : 0;
}

/// One field built in the game scene at `level`: its frames, and what the heap holds once it is ready.
struct FieldBuild
{
    double seconds = 0.0;
    double longestFrame = 0.0;
    int frames = 0;
    int tiles = 0;
    double bytes = 0.0;
};

FieldBuild BuildField(BenchGame& game, int level)
{
    FieldBuild out;
    MirvoLib::LocalSaveData::instance()->SetInt("level", level);
    game.LoadScene("Game");
    for (int frame = 0; frame < 600; ++frame)
    {
        const Clock::time_point start = Clock::now();
        game.Frame();
        const double seconds = SecondsSince(start);
        out.seconds += seconds;
        out.longestFrame = std::max(out.longestFrame, seconds);
        ++out.frames;
        if (Pellora::BreakObjectManager* field = Pellora::BreakObjectManager::Instance();
            field && field->IsReady())
            break;
    }
    game.Engine().CleanUp();
    out.tiles = FieldTiles();
    out.bytes = static_cast<double>(MemoryCounter::LiveBytes());
    return out;
}

/// The largest level's field, built as the game builds it after a reload. Its
/// bytes per tile are those the largest field holds beyond the smallest one in
/// the same running game (both built before, as a session cycles through the
/// levels), so what the scene itself allocates is left out.
void BM_LargestFieldInTheGame(benchmark::State& state)
{
    MemoryCounter::CountBullet();
    const CopiesFor copies(state.range(0) != 0);
    BenchGame game("pellora-bench-field", 0);
    BuildField(game, LARGEST_LEVEL);
    BuildField(game, 0);
    FieldBuild largest;
    FieldBuild smallest;
    for (auto _ : state)
    {
        largest = BuildField(game, LARGEST_LEVEL);
        state.SetIterationTime(largest.seconds);
        state.PauseTiming();
        smallest = BuildField(game, 0);
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = largest.longestFrame * 1000.0;
    state.counters["build_frames"] = largest.frames;
    state.counters["tiles"] = largest.tiles;
    state.counters["bytes_per_tile"] = (largest.bytes - smallest.bytes) / (largest.tiles - smallest.tiles);
}
BENCHMARK(BM_LargestFieldInTheGame)
    ->ArgName("copies")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
