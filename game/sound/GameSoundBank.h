#pragma once
#include "platform/audio/SoundId.h"

#include <cstdint>

namespace Pellora
{

/// The round's one-shot sounds.
enum class GameSound : uint8_t
{
    Cut,       ///< a short snip of a blade through grass
    Gem,       ///< a bright two-note chime
    CountBeep, ///< one countdown second
    CountGo,   ///< the countdown's last, higher beep
    Victory,   ///< a rising jingle for a won round
    RoundOver, ///< a softer falling phrase for a round the player did not win
    Finish,    ///< a referee's double whistle: the round is over
};
inline constexpr int GAME_SOUND_COUNT = 7;

/// The game's sounds, made in code: the recipes of the round's one-shots, added
/// to the engine's SoundBank under their names ("Cut", "Gem"...), and the
/// mower's engine hum, the bank's drone (its level is the mower's speed share).
class GameSoundBank
{
public:
    /// Hum: fundamental at rest and at full speed (hertz), loudness idling and at full speed.
    static constexpr float HUM_REST_HZ = 58.0f;
    static constexpr float HUM_FULL_SPEED_HZ = 128.0f;
    static constexpr float HUM_IDLE_GAIN = 0.05f;
    static constexpr float HUM_FULL_SPEED_GAIN = 0.14f;

    /// Adds them to the bank (once; later calls change nothing). Before the device opens.
    static void Register();
    /// The bank's id of a game sound (registering first if nothing has).
    static Platform::Audio::SoundId Id(GameSound sound);
};

} // namespace Pellora
