#pragma once
#include <cstdint>

namespace Platform::Audio
{

/// The one-shot sounds the mixer can synthesise. The mower hum is not one of
/// them: it runs all the time and follows parameters instead (AudioMixer::SetHum).
enum class SoundId : uint8_t
{
    Cut,       ///< a short snip of a blade through grass
    Gem,       ///< a bright two-note chime
    CountBeep, ///< one countdown second
    CountGo,   ///< the countdown's last, higher beep
    Victory,   ///< a rising jingle for a won round
    RoundOver, ///< a softer falling phrase for a round the player did not win
};
inline constexpr int SOUND_ID_COUNT = 6;

} // namespace Platform::Audio
