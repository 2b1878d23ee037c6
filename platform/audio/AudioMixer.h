#pragma once
#include "platform/audio/AudioCommandRing.h"
#include "platform/audio/DroneVoice.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/Voice.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace Platform::Audio
{

/// Mixes synthesised sounds into mono float samples: the one-shots of the
/// SoundBank and its drone. Two sides:
///
/// - the game thread calls Play, SetDrone, SetEnabled and SetMasterVolume; they
///   write a lock-free ring or atomics and return at once;
/// - the audio thread (the device callback, or a test rendering offline) calls
///   Render, which takes the waiting commands and fills the buffer.
///
/// No call on either side waits for the other. Render never allocates.
class AudioMixer
{
public:
    static constexpr int DEFAULT_SAMPLE_RATE = 48000;
    /// Sounds that can ring at once; a new one beyond this replaces the oldest.
    static constexpr int MAX_VOICES = 16;

    explicit AudioMixer(int sampleRate = DEFAULT_SAMPLE_RATE);

    // [SECTION] Game thread

    /// Queues a one-shot sound of the bank. False when it was dropped (the ring
    /// is full, or the id names no place in the bank); dropped too while disabled.
    bool Play(SoundId sound, float gain = 1.0f, float pitch = 1.0f);
    /// The drone's level (0..1, clamped) and whether it sounds at all.
    void SetDrone(float level, bool on);
    /// Sound on or off. Off: Render writes silence and forgets what was playing.
    void SetEnabled(bool enabled);
    /// Whether sound is on.
    bool IsEnabled() const { return m_enabled.load(std::memory_order_relaxed); }
    /// Master volume 0..1 (clamped), applied with a short glide.
    void SetMasterVolume(float volume);
    /// The volume asked for (the output glides towards it).
    float MasterVolume() const { return m_volume.load(std::memory_order_relaxed); }
    /// How many times Play accepted `sound` since the mixer was made (game-thread bookkeeping).
    uint32_t PlayedCount(SoundId sound) const;
    /// Commands not yet taken by the audio thread (exact only while it is not rendering).
    uint32_t PendingCommands() const { return m_commands.Size(); }

    // [SECTION] Audio thread

    /// Fills `frames` mono samples in -1..1. Also the offline path of tests and tools.
    void Render(float* out, int frames);
    /// Samples per second of the output.
    int SampleRate() const { return m_sampleRate; }
    /// Changes the output rate; only while no device is running.
    void SetSampleRate(int sampleRate) { m_sampleRate = sampleRate > 0 ? sampleRate : DEFAULT_SAMPLE_RATE; }
    /// Sounds ringing now (audio thread, or tests between renders).
    int ActiveVoices() const;

private:
    void StartVoice(const AudioCommand& command);

    int m_sampleRate;
    AudioCommandRing m_commands;
    std::atomic<bool> m_enabled{true};
    std::atomic<float> m_volume{1.0f};
    std::atomic<float> m_droneLevel{0.0f};
    std::atomic<bool> m_droneOn{false};
    std::array<uint32_t, SoundBank::CAPACITY> m_played{};

    // Audio thread state.
    std::array<Voice, MAX_VOICES> m_voices;
    DroneVoice m_drone;
    float m_appliedVolume = 1.0f;
    uint32_t m_seed = 0x9E3779B9u;
};

} // namespace Platform::Audio
