// One device buffer of the mixer (512 samples, about 10.7 ms at 48 kHz): the
// work the audio thread does per callback, with the hum and 0..16 sounds
// ringing. It must stay far below the buffer's own length. The sounds are the
// game's, so it links the game for their recipes.
#include "game/sound/GameSoundBank.h"
#include "platform/audio/AudioMixer.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Platform::Audio;

namespace
{

void RenderBlock(benchmark::State& state)
{
    Pellora::GameSoundBank::Register();
    AudioMixer mixer;
    mixer.SetDrone(0.8f, true);
    const int voices = static_cast<int>(state.range(0));
    std::vector<float> block(512);
    for (auto _ : state)
    {
        state.PauseTiming();
        // Keep `voices` long sounds going: the victory jingle rings for over a second.
        while (mixer.ActiveVoices() < voices)
        {
            mixer.Play(Pellora::GameSoundBank::Id(Pellora::GameSound::Victory));
            mixer.Render(block.data(), 1);
        }
        state.ResumeTiming();
        mixer.Render(block.data(), static_cast<int>(block.size()));
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(block.size()));
}

} // namespace

BENCHMARK(RenderBlock)->Arg(0)->Arg(4)->Arg(AudioMixer::MAX_VOICES);
