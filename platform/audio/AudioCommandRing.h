#pragma once
#include "platform/audio/SoundId.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace Platform::Audio
{

/// A request to start a one-shot sound.
struct AudioCommand
{
    SoundId sound = 0;
    float gain = 1.0f;  ///< linear, before the master volume
    float pitch = 1.0f; ///< frequency factor
};

/// A fixed-size single-producer single-consumer queue of commands: the game
/// thread pushes, the audio thread pops. Neither side ever waits for the other;
/// a push into a full ring is dropped (a lost blip is better than a stall).
class AudioCommandRing
{
public:
    /// Slots; one is kept free to tell full from empty.
    static constexpr uint32_t CAPACITY = 64;

    /// Producer side. False when the ring is full and the command was dropped.
    bool Push(const AudioCommand& command);
    /// Consumer side. False when nothing is waiting.
    bool Pop(AudioCommand& command);
    /// Commands waiting; exact only when both sides are quiet (tests).
    uint32_t Size() const;

private:
    std::array<AudioCommand, CAPACITY> m_slots{};
    alignas(64) std::atomic<uint32_t> m_head{0}; ///< next slot to read; written by the consumer
    alignas(64) std::atomic<uint32_t> m_tail{0}; ///< next slot to write; written by the producer
};

} // namespace Platform::Audio
