#pragma once
#include "platform/audio/SoundId.h"
#include "platform/audio/SoundRecipe.h"

#include <array>
#include <atomic>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Audio
{

/// The sounds the mixer can play: one-shot recipes by name, each with a small
/// id for AudioMixer::Play, and the drone under them. A game adds its own at
/// start-up, before the device opens: the audio thread reads the bank without
/// a lock (a recipe's place never moves, and an id is handed out only once its
/// recipe is written).
class SoundBank
{
public:
    /// Most one-shot sounds the bank holds.
    static constexpr int CAPACITY = 32;
    /// The id that never names a sound: it plays as silence.
    static constexpr SoundId NONE = CAPACITY;

    static SoundBank& Instance();

    /// Adds a recipe under `name`, or replaces the recipe of that name, keeping
    /// its id (start-up only). NONE when the bank is full.
    SoundId Add(std::string_view name, const SoundRecipe& recipe);
    /// The id of a sound by name.
    std::optional<SoundId> Find(std::string_view name) const;
    /// The recipe of an id; one nothing was added under is silent.
    const SoundRecipe& Get(SoundId id) const;
    /// Sounds added so far.
    int Count() const { return m_count.load(std::memory_order_acquire); }

    /// Sets the drone (start-up only); silent until set.
    void SetDrone(const DroneRecipe& drone) { m_drone = drone; }
    const DroneRecipe& Drone() const { return m_drone; }

private:
    SoundBank() = default;
    std::array<SoundRecipe, CAPACITY> m_recipes{};
    std::array<std::string, CAPACITY> m_names;
    std::atomic<int> m_count{0};
    DroneRecipe m_drone;
};

} // namespace Platform::Audio
