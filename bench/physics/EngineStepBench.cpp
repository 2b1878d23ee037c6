// The same scene as PhysicsStepBench, built from scene objects and components:
// one frame of 1/50 s (one physics step) with 10,000 tile objects, each a trigger
// BoxCollider and an empty OnTriggerStay handler, and four kinematic mowers
// driven by MovePosition, each with a blade and a search sphere on child objects.
#include "TriggerScene.h"
#include "bench/support/MemoryCounter.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

using namespace Platform;

namespace
{

class EmptyHandler : public Component
{
public:
    void OnTriggerStay(Collider& other) override { benchmark::DoNotOptimize(&other); }
};

// Moves one mower along its precomputed path, one pose per physics step. The step is raised before
// use: the mower is created at pose 0, so the first FixedUpdate asks for pose 1.
class CircleDriver : public Component
{
public:
    int index = 0;
    int step = 0;
    void FixedUpdate() override
    {
        ++step;
        auto* body = GetComponent<Rigidbody>();
        body->MovePosition(TriggerScene::MowerAt(index, step));
        body->MoveRotation(TriggerScene::MowerHeading(index, step));
    }
};

void BM_EnginePhysicsStep(benchmark::State& state)
{
    MemoryCounter::CountBullet();
    Log::SetEchoToStderr(false);
    Engine engine;
    // Frame length and fixed step are the same value, so one frame carries one physics step; that
    // is why dividing by frames gives pairs per step.
    engine.GetClock().fixedDeltaTime = TriggerScene::STEP;
    // The result is dropped on purpose: whatever this first call sets up exists before the heap is
    // read, so it is not charged to the tiles.
    PhysicsSystem::Get();
    size_t before = MemoryCounter::LiveBytes();
    for (const TriggerScene::Tile& t : TriggerScene::Tiles())
    {
        GameObject& tile = engine.CreateObject("Tile");
        tile.SetLayer(8);
        tile.SetTag("Grass");
        tile.GetTransform().SetPositionAndRotation(t.position, t.rotation);
        tile.AddComponent<BoxCollider>().SetIsTrigger(true);
        tile.AddComponent<EmptyHandler>();
    }
    // Both syncs run before the second heap reading, so what they allocate for the new tiles
    // counts towards the bytes per tile. The mowers are created after it and stay out.
    PhysicsSystem::Get().SyncTransforms();
    Physics::SyncTransforms();
    size_t tileBytes = MemoryCounter::LiveBytes() - before;
    for (int i = 0; i < TriggerScene::MOWERS; ++i)
    {
        GameObject& mower = engine.CreateObject("Mower");
        mower.GetTransform().SetPositionAndRotation(TriggerScene::MowerAt(i, 0),
                                                    TriggerScene::MowerHeading(i, 0));
        mower.AddComponent<Rigidbody>().SetIsKinematic(true);
        mower.AddComponent<CircleDriver>().index = i;
        GameObject& blade = engine.CreateObject("Blade");
        blade.SetTag("Cutter");
        blade.GetTransform().SetParent(&mower.GetTransform(), false);
        blade.GetTransform().SetLocalPosition(TriggerScene::BLADE_OFFSET);
        auto& box = blade.AddComponent<BoxCollider>();
        box.SetSize(TriggerScene::BLADE_SIZE);
        box.SetIsTrigger(true);
        blade.AddComponent<EmptyHandler>();
        GameObject& sensor = engine.CreateObject("Sensor");
        sensor.GetTransform().SetParent(&mower.GetTransform(), false);
        auto& sphere = sensor.AddComponent<SphereCollider>();
        // The benchmark argument is the search radius, 5 or 30; a larger sphere overlaps more
        // tiles and so raises the pair count.
        sphere.SetRadius(static_cast<float>(state.range(0)));
        sphere.SetIsTrigger(true);
        sensor.AddComponent<EmptyHandler>();
    }
    // Five untimed frames let first-contact work and initial allocations pass before measuring;
    // their pairs are not summed either.
    for (int i = 0; i < 5; ++i)
        engine.RunFrame(TriggerScene::STEP);
    double pairs = 0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        engine.RunFrame(TriggerScene::STEP);
        // Read after every frame because the overlaps change as the mowers move; the counter
        // reports the mean over the timed frames.
        pairs += static_cast<double>(PhysicsSystem::Get().LastPairCount());
        ++frames;
    }
    state.counters["pairs_per_step"] = pairs / static_cast<double>(frames);
    // Relies on Tiles() returning SIDE x SIDE entries: with 10,000 tiles, a growth of 5,000,000
    // bytes would report 500.
    state.counters["bytes_per_tile_object"] =
        static_cast<double>(tileBytes) / (TriggerScene::SIDE * TriggerScene::SIDE);
    Log::SetEchoToStderr(true);
}
BENCHMARK(BM_EnginePhysicsStep)->Arg(5)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace
