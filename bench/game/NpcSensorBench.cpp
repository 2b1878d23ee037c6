// The computer mowers' share of a physics step on a field of 10,000 grass
// tiles: three computer mowers (agent, search sphere with its sensor, blade)
// from the game's own templates, one frame of one physics step each. The
// sensor's cost is the difference to the same step with the sensors switched
// off. No game flow controller: the mowers wait (the sphere keeps its radius)
// and nothing searches the scene for a missing singleton every frame. Also the
// grass sway's publish step, which searches the scene by tag.
#include "game/rivals/NpcObj.h"
#include "game/rivals/NpcSensor.h"
#include "game/sway/GrassController.h"
#include "main/AllComponents.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace Platform;
using Pellora::NpcObj;

namespace
{

constexpr int SIDE = 100; // tiles per row, 1 unit apart
constexpr float STEP = 0.02f;

/// Clears every computer mower's goal before each step, so every step runs the
/// sensor's search path (no goal) up to its first grass report: the worst case.
class GoalEraser : public Component
{
public:
    void FixedUpdate() override
    {
        for (NpcObj* npc : npcs)
        {
            npc->SetTarget(nullptr);
            npc->SetTargetGrass(nullptr);
        }
    }
    std::vector<NpcObj*> npcs;
};
std::string FieldScene(float searchRadius)
{
    std::string s = R"({ "objects": [
        { "name": "Ground", "position": [0, -0.5, 0], "components": [
            { "type": "Platform.BoxCollider", "m_size": [140, 1, 140] } ] })";
    for (int z = 0; z < SIDE; ++z)
        for (int x = 0; x < SIDE; ++x)
            s += R"(, { "template": "Templates/GrassTile", "position": [)" + std::to_string(x - SIDE / 2) +
                 ", 0, " + std::to_string(z - SIDE / 2) + "] }";
    const char* spots[] = {"[-20, 0, -20]", "[20, 0, 0]", "[0, 0, 20]"};
    for (int i = 0; i < 3; ++i)
        s += R"(, { "name": "Npc)" + std::to_string(i) +
             R"(", "template": "Templates/NpcMower", "position": )" + spots[i] +
             R"(, "components": [ { "type": "Pellora.NpcObj", "m_id": )" + std::to_string(i) +
             R"(, "m_searchRange": )" + std::to_string(searchRadius) + " } ] }";
    return s + "] }";
}

struct Field
{
    Engine engine;
    std::vector<NpcObj*> npcs;

    explicit Field(float searchRadius)
    {
        Log::SetEchoToStderr(false);
        Pellora::RegisterAllComponents();
        ComponentRegistry::Instance().Add<GoalEraser>("Bench.GoalEraser");
        engine.GetClock().fixedDeltaTime = STEP;
        SceneLoader::LoadSceneText("Scenes/Bench.json", FieldScene(searchRadius));
        engine.RunFrame(STEP);
        for (int i = 0; i < 3; ++i)
        {
            GameObject* npc = GameObject::Find("Npc" + std::to_string(i));
            npcs.push_back(npc->GetComponent<NpcObj>());
            // The sphere keeps the scene-data radius while the game is not running.
            npc->GetTransform().Find("Search")->GetGameObject().GetComponent<SphereCollider>()->SetRadius(
                searchRadius);
        }
        engine.RunFrame(STEP);
    }
    void SetSensors(bool on)
    {
        for (NpcObj* npc : npcs)
            npc->GetTransform()
                .Find("Search")
                ->GetGameObject()
                .GetComponent<Pellora::NpcSensor>()
                ->SetEnabled(on);
    }
};

void BM_NpcStep(benchmark::State& state)
{
    const float radius = static_cast<float>(state.range(0));
    const bool sensors = state.range(1) != 0;
    const bool searching = state.range(2) != 0;
    Field field(radius);
    field.SetSensors(sensors);
    if (searching)
        field.engine.CreateObject("Eraser").AddComponent<GoalEraser>().npcs = field.npcs;
    for (auto _ : state)
        field.engine.RunFrame(STEP);
    state.counters["pairs"] = static_cast<double>(PhysicsSystem::Get().LastPairCount());
    state.SetLabel(std::string(sensors ? "sensors on" : "sensors off") +
                   (searching ? ", no goal" : ", goal held"));
}
BENCHMARK(BM_NpcStep)
    ->ArgNames({"radius", "sensor", "searching"})
    ->Args({5, 0, 0})
    ->Args({5, 1, 0})
    ->Args({5, 1, 1})
    ->Args({30, 0, 0})
    ->Args({30, 1, 0})
    ->Args({30, 1, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_SwayPublishOnTheField(benchmark::State& state)
{
    Field field(5.0f);
    GameObject& sway = field.engine.CreateObject("Sway");
    auto& controller = sway.AddComponent<Pellora::GrassController>();
    controller.interactionTag = "NPC";
    size_t objects = field.engine.ObjectCount();
    for (auto _ : state)
        controller.Update();
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_SwayPublishOnTheField)->Unit(benchmark::kMicrosecond);

} // namespace
