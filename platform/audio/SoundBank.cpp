/*
 * Keeps the recipes in fixed slots, where a sound's id is its slot index. Adding under a known
 * name overwrites that slot; a new name takes the next one.
 */
#include "platform/audio/SoundBank.h"

#include "platform/core/runtime/Assert.h"

namespace Platform::Audio
{

SoundBank& SoundBank::Instance()
{
    static SoundBank bank;
    return bank;
}

SoundId SoundBank::Add(std::string_view name, const SoundRecipe& recipe)
{
    if (std::optional<SoundId> existing = Find(name))
    {
        m_recipes[*existing] = recipe;
        return *existing;
    }
    const int count = Count();
    PELLORA_ASSERT(count < CAPACITY, "the sound bank is full: raise SoundBank::CAPACITY");
    if (count >= CAPACITY)
        return NONE;
    m_recipes[static_cast<size_t>(count)] = recipe;
    m_names[static_cast<size_t>(count)] = std::string(name);
    // Stored last, with release: a thread whose Count() sees the new value also sees the recipe
    // and name written above.
    m_count.store(count + 1, std::memory_order_release);
    return static_cast<SoundId>(count);
}

std::optional<SoundId> SoundBank::Find(std::string_view name) const
{
    const int count = Count();
    for (int i = 0; i < count; ++i)
        if (m_names[static_cast<size_t>(i)] == name)
            return static_cast<SoundId>(i);
    return std::nullopt;
}

const SoundRecipe& SoundBank::Get(SoundId id) const
{
    static const SoundRecipe silence;
    // NONE equals CAPACITY, so it always fails this test and gets the recipe without tones.
    return id < Count() ? m_recipes[id] : silence;
}

} // namespace Platform::Audio
