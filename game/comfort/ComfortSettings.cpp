/*
 * Keeps the vibration, sound and volume settings in the save store, with a process-wide in-memory
 * copy for when there is none. Setters write the copy as well as the store, while getters prefer
 * the store. Sound and volume changes are then pushed to the mixer by reading the values back
 * through the getters.
 */
#include "game/comfort/ComfortSettings.h"

#include "app/services/LocalSaveData.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"

#include <algorithm>
#include <cmath>
#include <string>

using MirvoLib::LocalSaveData;

namespace Pellora
{

namespace
{
// Stand-ins while no save store exists; the store, once there, wins.
struct Fallback
{
    bool vibration = true;
    bool sound = true;
    float volume = ComfortSettings::DEFAULT_VOLUME;
};
Fallback s_fallback;

std::string Key(std::string_view key)
{
    return std::string(key);
}

// A key not yet saved reads as 1, so it counts as on, and any non-zero value is on. The fallback
// is ignored while a store exists.
bool ReadSwitch(std::string_view key, bool fallback)
{
    if (LocalSaveData* save = LocalSaveData::instance())
        return save->GetInt(Key(key), 1) != 0;
    return fallback;
}

void WriteSwitch(std::string_view key, bool on, bool& fallback)
{
    fallback = on;
    if (LocalSaveData* save = LocalSaveData::instance())
        save->SetInt(Key(key), on ? 1 : 0);
}

// The finite check comes first because clamp would let a NaN through. So 1.7 becomes 1, while
// infinity becomes the default 0.8.
float CleanVolume(float volume)
{
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : ComfortSettings::DEFAULT_VOLUME;
}
} // namespace

bool ComfortSettings::VibrationOn()
{
    return ReadSwitch(VIBRATION_KEY, s_fallback.vibration);
}

void ComfortSettings::SetVibrationOn(bool on)
{
    WriteSwitch(VIBRATION_KEY, on, s_fallback.vibration);
}

bool ComfortSettings::SoundOn()
{
    return ReadSwitch(SOUND_KEY, s_fallback.sound);
}

// The write must come before ApplyToAudio, which reads the switch back.
void ComfortSettings::SetSoundOn(bool on)
{
    WriteSwitch(SOUND_KEY, on, s_fallback.sound);
    ApplyToAudio();
}

float ComfortSettings::Volume()
{
    if (LocalSaveData* save = LocalSaveData::instance())
        return CleanVolume(save->GetFloat(Key(VOLUME_KEY), DEFAULT_VOLUME));
    // Needs no cleaning: it starts at the default and SetVolume cleans what it stores.
    return s_fallback.volume;
}

void ComfortSettings::SetVolume(float volume)
{
    volume = CleanVolume(volume);
    s_fallback.volume = volume;
    if (LocalSaveData* save = LocalSaveData::instance())
        save->SetFloat(Key(VOLUME_KEY), volume);
    ApplyToAudio();
}

void ComfortSettings::Vibrate(MirvoLib::DeviceVibration::VibType type)
{
    if (VibrationOn())
        MirvoLib::DeviceVibration::Vibrate(type);
}

void ComfortSettings::ApplyToAudio()
{
    Platform::Audio::AudioMixer& mixer = Platform::Audio::AudioService::Mixer();
    mixer.SetEnabled(SoundOn());
    mixer.SetMasterVolume(Volume());
}

// Leaves the store and the mixer as they are.
void ComfortSettings::ResetForTests()
{
    s_fallback = Fallback{};
}

} // namespace Pellora
