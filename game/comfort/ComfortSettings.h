#pragma once
#include "app/services/DeviceVibration.h"

#include <string_view>

namespace Pellora
{

/// The player's comfort settings: vibration on or off, sound on or off, and the
/// sound volume. Kept in the save store under keys of their own, so they come
/// back with the store at start-up and reach the file on the store's own save
/// triggers. Without a store (a test scene, a start-up failure) they live in
/// memory for the run. Main thread only.
class ComfortSettings
{
public:
    /// Save store keys: 1 or 0, 1 or 0, and a float 0..1.
    static constexpr std::string_view VIBRATION_KEY = "SettingVibration";
    static constexpr std::string_view SOUND_KEY = "SettingSound";
    static constexpr std::string_view VOLUME_KEY = "SettingVolume";
    /// The volume of a first start.
    static constexpr float DEFAULT_VOLUME = 0.8f;

    /// Whether the game may vibrate (on at a first start).
    static bool VibrationOn();
    /// Stores the vibration switch.
    static void SetVibrationOn(bool on);
    /// Whether the game makes sound (on at a first start).
    static bool SoundOn();
    /// Also switches the mixer on or off at once.
    static void SetSoundOn(bool on);
    /// 0..1; a stored value out of range is clamped, one that is not a number gives the default.
    static float Volume();
    /// Also sets the mixer's volume at once.
    static void SetVolume(float volume);

    /// The one gate for the game's vibrations: asks DeviceVibration only while vibration is on.
    static void Vibrate(MirvoLib::DeviceVibration::VibType type);
    /// Hands the sound switch and the volume to the mixer (at start-up, after a change).
    static void ApplyToAudio();
    /// Tests: forgets the in-memory values used while there is no store.
    static void ResetForTests();
};

} // namespace Pellora
