// Cost of the system manager's frame step (heap statistic, screen metrics)
// on a heap shaped like a game scene: 40,000 live tile-sized blocks with
// holes between them, which is what the allocator statistic has to walk.
#include "app/SystemManager.h"
#include "app/services/LocalSaveData.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/Memory.h"
#include "platform/core/runtime/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

using namespace Platform;

namespace
{
std::vector<std::unique_ptr<char[]>> FragmentedHeap()
{
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 80000; ++i)
        blocks.emplace_back(new char[static_cast<size_t>(64 + (i % 7) * 48)]);
    for (size_t i = 0; i < blocks.size(); i += 2)
        blocks[i].reset(); // every other block freed: many free chunks in the bins
    return blocks;
}
} // namespace

static void BM_HeapStatisticOnAFragmentedHeap(benchmark::State& state)
{
    auto heap = FragmentedHeap();
    for (auto _ : state)
        benchmark::DoNotOptimize(Memory::AllocatedBytes());
}
BENCHMARK(BM_HeapStatisticOnAFragmentedHeap);

static void BM_SystemManagerFrameStep(benchmark::State& state)
{
    Log::SetEchoToStderr(false);
    auto dir = std::filesystem::temp_directory_path() / "pellora-bench-data";
    std::filesystem::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
    Screen::SetSize(1080, 2340);
    auto heap = FragmentedHeap();
    {
        Engine engine;
        BaseSystem::SystemManager& manager = BaseSystem::SystemManager::Create();
        for (auto _ : state)
            manager.Update();
    }
    std::filesystem::remove_all(dir);
    Log::SetEchoToStderr(true);
}
BENCHMARK(BM_SystemManagerFrameStep);

// A touch on a HUD of 60 elements nested three deep: the cost of one hit test.
static void BM_HitTestOnAHudOfSixtyElements(benchmark::State& state)
{
    Screen::SetSize(1080, 2340);
    Engine engine;
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<UI::Canvas>();
    root.AddComponent<UI::GraphicRaycaster>();
    for (int i = 0; i < 20; ++i)
    {
        GameObject* parent = &root;
        for (int depth = 0; depth < 3; ++depth)
        {
            GameObject& o = GameObject::Create("E");
            o.GetTransform().SetParent(&parent->GetTransform());
            auto& r = o.AddComponent<UI::RectTransform>();
            r.SetAnchoredPosition({static_cast<float>(i * 10 - 100), static_cast<float>(depth * 20)});
            o.AddComponent<UI::Image>();
            parent = &o;
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(UI::GraphicRaycaster::RaycastAll({540, 1170}));
}
BENCHMARK(BM_HitTestOnAHudOfSixtyElements);
