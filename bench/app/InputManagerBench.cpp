// Cost of the input work of one frame: polling the scripted backend and the
// input manager's update of four records, the pinch and the filter.
#include "app/input/InputManager.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Application.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Platform;

// Each iteration plays one frame in order: queue the touches, let BeginFrame take them in, then
// update the manager.
static void BM_InputFrameWithFourFingers(benchmark::State& state)
{
    Application::SetPlatform(RuntimePlatform::Android);
    Engine engine;
    BaseSystem::InputManager& manager = BaseSystem::InputManager::Create();
    InputSystem& system = engine.GetSystem<InputSystem>();
    ScriptedInput& scripted = Input::Scripted();
    std::vector<Touch> touches;
    for (int finger = 0; finger < 4; ++finger)
        touches.push_back({finger, TouchPhase::Moved, {100.0f * static_cast<float>(finger), 200.0f}});
    float step = 0.0f;
    for (auto _ : state)
    {
        // The height changes with step, so touches marked Moved really do move between frames.
        for (Touch& t : touches)
            t.position.y = 200.0f + step;
        // Step climbs from 0 to 501 and then restarts, which keeps y between 200 and 701 however
        // long the run.
        step = step > 500.0f ? 0.0f : step + 1.0f;
        scripted.PushTouches(touches);
        system.BeginFrame();
        manager.Update();
        // Using the results keeps the compiler from dropping the work behind them.
        benchmark::DoNotOptimize(manager.IsFlick());
        benchmark::DoNotOptimize(manager.pinchRatio());
    }
    // The platform is set through a static call, so Android would otherwise stay in force for
    // benchmarks run later in this process.
    Application::SetPlatform(RuntimePlatform::LinuxDesktop);
}
BENCHMARK(BM_InputFrameWithFourFingers);
