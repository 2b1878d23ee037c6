/*
 * Passes sound commands between two threads through a ring: Push alone moves the tail and Pop
 * alone the head, each publishing its index after touching the slot.
 */
#include "platform/audio/AudioCommandRing.h"

namespace Platform::Audio
{

static_assert((AudioCommandRing::CAPACITY & (AudioCommandRing::CAPACITY - 1)) == 0,
              "the ring's capacity must be a power of two");

bool AudioCommandRing::Push(const AudioCommand& command)
{
    const uint32_t tail = m_tail.load(std::memory_order_relaxed);
    const uint32_t next = (tail + 1) & (CAPACITY - 1);
    // Full: with head 0 and tail 63, next wraps to 0, so at most 63 commands wait.
    if (next == m_head.load(std::memory_order_acquire))
        return false;
    m_slots[tail] = command;
    // Release: the slot's contents are visible before the consumer sees the new tail.
    m_tail.store(next, std::memory_order_release);
    return true;
}

bool AudioCommandRing::Pop(AudioCommand& command)
{
    const uint32_t head = m_head.load(std::memory_order_relaxed);
    if (head == m_tail.load(std::memory_order_acquire))
        return false;
    command = m_slots[head];
    // Stored after the copy, so the producer cannot overwrite a slot still being read.
    m_head.store((head + 1) & (CAPACITY - 1), std::memory_order_release);
    return true;
}

uint32_t AudioCommandRing::Size() const
{
    const uint32_t tail = m_tail.load(std::memory_order_acquire);
    const uint32_t head = m_head.load(std::memory_order_acquire);
    // Unsigned wrap-around holds here: tail 2 and head 62 give 4.
    return (tail - head) & (CAPACITY - 1);
}

} // namespace Platform::Audio
