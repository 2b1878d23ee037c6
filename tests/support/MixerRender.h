#pragma once
// The mixer rendered offline into buffers, and what the tests measure in them.
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace TestSupport
{

/// `seconds` of the mixer's output, in device-sized blocks as the callback asks for them.
inline std::vector<float> Render(Platform::Audio::AudioMixer& mixer, float seconds)
{
    std::vector<float> out(static_cast<size_t>(seconds * static_cast<float>(mixer.SampleRate())));
    for (size_t at = 0; at < out.size(); at += 512)
        mixer.Render(out.data() + at, static_cast<int>(std::min<size_t>(512, out.size() - at)));
    return out;
}

inline float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX)
{
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

inline float Rms(const std::vector<float>& s, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

inline int RisingZeroCrossings(const std::vector<float>& s)
{
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i)
        n += s[i - 1] < 0.0f && s[i] >= 0.0f ? 1 : 0;
    return n;
}

/// Samples in `seconds` at the mixer's default rate.
inline size_t Samples(float seconds)
{
    return static_cast<size_t>(seconds * Platform::Audio::AudioMixer::DEFAULT_SAMPLE_RATE);
}

/// Rising zero crossings per second of a drone held at `level`, past its glide.
inline int DroneCrossingsPerSecond(float level)
{
    Platform::Audio::AudioMixer mixer;
    mixer.SetDrone(level, true);
    Render(mixer, 0.5f);
    return RisingZeroCrossings(Render(mixer, 1.0f));
}

/// The drone's peaks held at level 0, then at level 1, then switched off for 1.5 s.
struct DronePeaks
{
    float rest;
    float full;
    float off;
};

inline DronePeaks MeasureDrone()
{
    Platform::Audio::AudioMixer mixer;
    DronePeaks peaks{};
    mixer.SetDrone(0.0f, true);
    Render(mixer, 0.5f);
    peaks.rest = Peak(Render(mixer, 0.2f));
    mixer.SetDrone(1.0f, true);
    Render(mixer, 0.5f);
    peaks.full = Peak(Render(mixer, 0.2f));
    mixer.SetDrone(1.0f, false);
    Render(mixer, 1.5f);
    peaks.off = Peak(Render(mixer, 0.2f));
    return peaks;
}

} // namespace TestSupport
