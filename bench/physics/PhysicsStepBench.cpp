// One physics step with 10,000 static trigger tiles and four mowers, each with
// a blade and a search sphere, every trigger report handed to an empty handler:
// the engine layer's world against a plain Bullet world, in the same run.
#include "PlainBulletWorld.h"
#include "TriggerScene.h"
#include "bench/support/MemoryCounter.h"
#include "platform/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Platform;

namespace
{

/// Stands in for the components that receive OnTriggerStay.
class Handler
{
public:
    virtual ~Handler() = default;
    virtual void OnTriggerStay(int other) { benchmark::DoNotOptimize(other); }
};

// Tiles go in first, then a blade and a sensor per mower, and handlers grows in that same order,
// so a collider's slot is also its handler's index. Tiles take 0 to 9,999; the blade of mower 1 is
// 10,002 and its sensor 10,003.
struct OurScene
{
    PhysicsWorld world;
    std::vector<BodyId> bodies;
    std::vector<TriggerPair> pairs;
    std::vector<std::unique_ptr<Handler>> handlers;
    size_t tileBytes = 0;

    explicit OurScene(float searchRadius)
    {
        const size_t tiles = TriggerScene::SIDE * TriggerScene::SIDE;
        // Four mowers with two parts each make the 8. Reserving ahead of the first reading keeps
        // this array out of tileBytes.
        handlers.reserve(tiles + 8);
        size_t before = MemoryCounter::LiveBytes();
        TriggerScene::AddTiles(world);
        std::vector<ColliderId> found;
        world.OverlapSphere({}, 0.1f, ~0u, true, found); // inserts the pending tiles
        // Read after the query, so that memory taken by inserting the tiles counts too, and before
        // the handlers are made, so that theirs does not.
        tileBytes = MemoryCounter::LiveBytes() - before;
        for (size_t i = 0; i < tiles; ++i)
            handlers.push_back(std::make_unique<Handler>());
        for (int i = 0; i < TriggerScene::MOWERS; ++i)
        {
            BodyDesc b;
            b.position = TriggerScene::MowerAt(i, 0);
            b.rotation = TriggerScene::MowerHeading(i, 0);
            b.isKinematic = true;
            BodyId body = world.AddBody(b);
            bodies.push_back(body);
            ColliderDesc blade;
            blade.shape = ColliderShape::Box(TriggerScene::BLADE_SIZE);
            // The collider is placed in world space, so the offset is turned by the heading first.
            // Unturned, a mower at (70, 0.5, 50) has its blade at (70, 0.6, 50.6).
            blade.position = b.position + b.rotation * TriggerScene::BLADE_OFFSET;
            blade.rotation = b.rotation;
            blade.isTrigger = true;
            blade.body = body;
            ColliderDesc sensor;
            sensor.shape = ColliderShape::Sphere(searchRadius);
            sensor.position = b.position;
            sensor.isTrigger = true;
            sensor.body = body;
            world.AddCollider(blade);
            world.AddCollider(sensor);
            handlers.push_back(std::make_unique<Handler>());
            handlers.push_back(std::make_unique<Handler>());
        }
    }

    int Step(int step)
    {
        for (int i = 0; i < TriggerScene::MOWERS; ++i)
        {
            world.MoveBodyPosition(bodies[static_cast<size_t>(i)], TriggerScene::MowerAt(i, step));
            world.MoveBodyRotation(bodies[static_cast<size_t>(i)], TriggerScene::MowerHeading(i, step));
        }
        world.Step(TriggerScene::STEP);
        world.FindTriggerPairs(pairs);
        // Both sides of a pair are told, so a step with 300 pairs makes 600 virtual calls.
        for (const TriggerPair& p : pairs)
        {
            // The tiles and mower parts were added in order to a fresh world: a slot per handler.
            handlers[p.a.index]->OnTriggerStay(static_cast<int>(p.b.index));
            handlers[p.b.index]->OnTriggerStay(static_cast<int>(p.a.index));
        }
        return static_cast<int>(pairs.size());
    }
};

// pairs is already an average per step, while tileBytes is a total: 2,560,000 bytes over 100 x 100
// tiles show as 256.
void Report(benchmark::State& state, double pairs, size_t tileBytes)
{
    state.counters["pairs_per_step"] = pairs;
    state.counters["bytes_per_tile"] =
        static_cast<double>(tileBytes) / (TriggerScene::SIDE * TriggerScene::SIDE);
}

void BM_EngineWorldStep(benchmark::State& state)
{
    MemoryCounter::CountBullet();
    OurScene scene(static_cast<float>(state.range(0)));
    int step = 0;
    // Five steps run untimed and the timed loop goes on from step 5, so the mowers continue along
    // their circles, 0.1 units a step, instead of jumping back to the start.
    for (; step < 5; ++step)
        scene.Step(step);
    double pairs = 0;
    int64_t steps = 0;
    for (auto _ : state)
    {
        pairs += scene.Step(step++);
        ++steps;
    }
    Report(state, pairs / static_cast<double>(steps), scene.tileBytes);
}
// The argument is the search radius. Over the field, radius 5 covers an area of about 79 tiles and
// radius 30 about 2,800, so the second run weighs the cost of many pairs.
BENCHMARK(BM_EngineWorldStep)->Arg(5)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_PlainBulletWorldStep(benchmark::State& state)
{
    MemoryCounter::CountBullet();
    size_t before = MemoryCounter::LiveBytes();
    PlainBulletWorld world(static_cast<float>(state.range(0)));
    // The reading spans the whole constructor, so the figure per tile also carries the world
    // itself, its shapes and the mowers.
    size_t worldBytes = MemoryCounter::LiveBytes() - before;
    std::vector<std::unique_ptr<Handler>> tiles;
    for (int i = 0; i < TriggerScene::SIDE * TriggerScene::SIDE; ++i)
        tiles.push_back(std::make_unique<Handler>());
    // A report names the child but not the mower, so the four mowers share one handler for blades
    // (child 0) and one for sensors (child 1).
    Handler mowerParts[2];
    int step = 0;
    auto report = [&](int tile, int child)
    {
        tiles[static_cast<size_t>(tile)]->OnTriggerStay(child);
        mowerParts[child & 1].OnTriggerStay(tile);
    };
    for (; step < 5; ++step)
        world.Step(step, report);
    double pairs = 0;
    int64_t steps = 0;
    for (auto _ : state)
    {
        pairs += world.Step(step++, report);
        ++steps;
    }
    Report(state, pairs / static_cast<double>(steps), worldBytes);
}
BENCHMARK(BM_PlainBulletWorldStep)->Arg(5)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace

namespace
{

/// Adding a field of 10,000 tiles and making it queryable (the tree is rebuilt once).
void BM_AddTiles(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto world = std::make_unique<PhysicsWorld>();
        state.ResumeTiming();
        TriggerScene::AddTiles(*world);
        std::vector<ColliderId> found;
        // Timed together with the adding, because added tiles stay pending until a query needs
        // them.
        world->OverlapSphere({50, 0, 50}, 1.0f, ~0u, true, found);
        benchmark::DoNotOptimize(found.data());
        state.PauseTiming();
        // Destruction stays out of the figure. The timer is started again afterwards because the
        // next pass begins by pausing it.
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddTiles)->Unit(benchmark::kMillisecond);

/// Removing all 10,000 tiles again, as a scene unload does.
void BM_RemoveTiles(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto world = std::make_unique<PhysicsWorld>();
        std::vector<ColliderId> ids = TriggerScene::AddTiles(*world);
        std::vector<ColliderId> found;
        // Brings the pending tiles into the tree before the clock starts, so the removals are
        // timed against a built one.
        world->OverlapSphere({}, 0.1f, ~0u, true, found);
        state.ResumeTiming();
        for (ColliderId id : ids)
            world->RemoveCollider(id);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemoveTiles)->Unit(benchmark::kMillisecond);

} // namespace
