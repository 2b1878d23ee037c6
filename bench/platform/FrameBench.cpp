// One frame of the engine loop with many components: idle ones must cost
// next to nothing (they are in no per-frame list), updating ones a virtual call each.
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Log.h"

#include <benchmark/benchmark.h>

using namespace Platform;

namespace
{
class IdleTile : public Component
{
};

class Ticker : public Component
{
public:
    void Update() override { ++m_ticks; }
    int m_ticks = 0;
};

/// One frame with `count` components of type C, after a first frame has started them.
template <class C> void FrameWith(benchmark::State& state)
{
    Log::SetEchoToStderr(false);
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        engine.CreateObject("object").AddComponent<C>();
    engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state)
        engine.RunFrame(1.0f / 60.0f);
    state.counters["components"] = count;
    if (count > 0)
        state.counters["ns_per_component"] =
            benchmark::Counter(static_cast<double>(count),
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameWithIdleComponents(benchmark::State& state)
{
    FrameWith<IdleTile>(state);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(0)->Arg(40000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithUpdatingComponents(benchmark::State& state)
{
    FrameWith<Ticker>(state);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithBoth(benchmark::State& state)
{
    Log::SetEchoToStderr(false);
    Engine engine;
    for (int i = 0; i < 40000; ++i)
        engine.CreateObject("tile").AddComponent<IdleTile>();
    for (int i = 0; i < 1000; ++i)
        engine.CreateObject("ticker").AddComponent<Ticker>();
    engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state)
        engine.RunFrame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWithBoth)->Unit(benchmark::kMicrosecond);
} // namespace
