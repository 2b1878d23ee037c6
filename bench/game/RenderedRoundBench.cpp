// One drawn frame of the real game scene in the middle of a round, at
// 720 x 1280 through the offscreen GL context (Mesa llvmpipe here): the mowers
// as their templates build them, with their motions, hands and texts, over the
// largest level. What the window loop does per frame: the engine's frame, the
// overlays, and a wait for the GPU so the time is the frame's.
#include "app/SystemManager.h"
#include "app/services/LocalSaveData.h"
#include "game/round/GameManager.h"
#include "main/AllComponents.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/EventLog.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/Random.h"
#include "platform/core/runtime/Screen.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gpu/GlApi.h"
#include "platform/render/gpu/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/Window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace Platform;

namespace
{

constexpr int WIDTH = 720;
constexpr int HEIGHT = 1280;
constexpr float FRAME = 1.0f / 60.0f;
constexpr int LARGEST_LEVEL = 4;

void BM_DrawnFrameOfARound(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Before the renderer: its mesh shader is built with the game's material kinds.
    Pellora::RegisterAllComponents();
    std::string error;
    std::unique_ptr<Window> window =
        Window::Open({.width = WIDTH, .height = HEIGHT, .vsync = false, .hidden = true}, &error);
    std::unique_ptr<Renderer> renderer = window ? Renderer::Create(&error) : nullptr;
    if (!renderer)
    {
        state.SkipWithError(("no GL ES 3.0 context here: " + error).c_str());
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / "pellora-bench-drawn-round";
    std::filesystem::create_directories(dir);
    Log::SetEchoToStderr(false);
    {
        Engine engine;
        Application::SetHeadless(true); // the autopilot drives the player's mower
        Application::SetPersistentDataPath(dir.string());
        EventLog::Open((dir / "events.jsonl").string());
        Random::InitState(3);
        Screen::SetSize(WIDTH, HEIGHT);
        BaseSystem::SystemManager::Create();
        MirvoLib::LocalSaveData::instance()->SetInt("level", LARGEST_LEVEL);
        RenderSystem& render = engine.GetSystem<RenderSystem>();
        render.AttachRenderer(renderer.get());
        render.SetViewport(WIDTH, HEIGHT);
        SceneManager::LoadSceneImmediately("Game");
        auto frame = [&]
        {
            RenderStats::Reset();
            engine.RunFrame(FRAME);
            render.FinishFrame();
            glFinish();
        };
        for (int i = 0; i < 600; ++i)
        {
            frame();
            if (Pellora::GameManager* game = Pellora::GameManager::Instance(); game && game->IsGamePlay())
                break;
        }
        for (int i = 0; i < 120; ++i) // under way: every mower driving, gems about
            frame();
        for (auto _ : state)
            frame();
        state.counters["mesh_draw_calls"] = render.LastMeshDrawCalls();
        state.counters["draw_calls"] = RenderStats::Instance().drawCalls;
        state.counters["instances_drawn"] = RenderStats::Instance().instances;
        render.AttachRenderer(nullptr);
    }
    EventLog::Close();
    Log::SetEchoToStderr(true);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DrawnFrameOfARound)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();

} // namespace
