#include "game/sound/GameSoundBank.h"

#include "platform/audio/SoundBank.h"

#include <array>

using namespace Platform::Audio;

namespace Pellora
{

namespace
{

// Note frequencies of the equal-tempered scale, A4 = 440 Hz.
constexpr float C4 = 261.63f, E4 = 329.63f, G4 = 392.00f;
constexpr float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, C6 = 1046.50f;
constexpr float G6 = 1567.98f, C7 = 2093.00f;

using Ids = std::array<SoundId, GAME_SOUND_COUNT>;

Ids AddAll()
{
    SoundBank& bank = SoundBank::Instance();
    Ids ids{};
    auto add = [&](GameSound sound, const char* name, const SoundRecipe& recipe)
    { ids[static_cast<size_t>(sound)] = bank.Add(name, recipe); };
    // A dry snip: a burst of hiss over a quick falling click. Short enough that
    // one every 0.05 s still reads as separate cuts, not a buzz.
    add(GameSound::Cut, "Cut",
        SoundRecipe::Of({{0.0f, 0.045f, 0.0f, 0.0f, 0.32f, Wave::Noise, 0.001f, 0.012f},
                         {0.0f, 0.040f, 1500.0f, 520.0f, 0.22f, Wave::Sine, 0.001f, 0.014f}}));
    // Two bell-like notes a fifth apart, with a faint overtone.
    add(GameSound::Gem, "Gem",
        SoundRecipe::Of({{0.0f, 0.35f, G6, G6, 0.26f, Wave::Sine, 0.002f, 0.10f},
                         {0.07f, 0.45f, C7, C7, 0.24f, Wave::Sine, 0.002f, 0.14f},
                         {0.07f, 0.30f, C7 * 1.5f, C7 * 1.5f, 0.05f, Wave::Sine, 0.002f, 0.06f}}));
    add(GameSound::CountBeep, "CountBeep",
        SoundRecipe::Of({{0.0f, 0.14f, 880.0f, 880.0f, 0.30f, Wave::Triangle, 0.003f, 0.09f}}));
    add(GameSound::CountGo, "CountGo",
        SoundRecipe::Of({{0.0f, 0.32f, 1320.0f, 1320.0f, 0.32f, Wave::Triangle, 0.003f, 0.20f},
                         {0.0f, 0.32f, 660.0f, 660.0f, 0.12f, Wave::Sine, 0.003f, 0.20f}}));
    // A rising arpeggio that lands on the octave and rings.
    add(GameSound::Victory, "Victory",
        SoundRecipe::Of({{0.00f, 0.20f, C5, C5, 0.24f, Wave::Triangle, 0.004f, 0.12f},
                         {0.12f, 0.20f, E5, E5, 0.24f, Wave::Triangle, 0.004f, 0.12f},
                         {0.24f, 0.20f, G5, G5, 0.24f, Wave::Triangle, 0.004f, 0.12f},
                         {0.36f, 0.80f, C6, C6, 0.26f, Wave::Triangle, 0.004f, 0.35f},
                         {0.36f, 0.80f, C5, C5, 0.14f, Wave::Sine, 0.004f, 0.40f}}));
    // Falling, slower and quieter: the round is over, no fanfare.
    add(GameSound::RoundOver, "RoundOver",
        SoundRecipe::Of({{0.00f, 0.35f, G4, G4, 0.14f, Wave::Sine, 0.020f, 0.22f},
                         {0.25f, 0.35f, E4, E4, 0.14f, Wave::Sine, 0.020f, 0.22f},
                         {0.50f, 0.70f, C4, C4, 0.15f, Wave::Sine, 0.020f, 0.35f}}));

    // Two blasts of a pea whistle: a warbling tone with a breath of hiss, the second longer.
    add(GameSound::Finish, "Finish",
        SoundRecipe::Of({{0.00f, 0.13f, 2350.0f, 2500.0f, 0.20f, Wave::Triangle, 0.004f, 0.10f},
                         {0.00f, 0.13f, 0.0f, 0.0f, 0.05f, Wave::Noise, 0.004f, 0.08f},
                         {0.19f, 0.42f, 2500.0f, 2300.0f, 0.22f, Wave::Triangle, 0.004f, 0.30f},
                         {0.19f, 0.42f, 0.0f, 0.0f, 0.05f, Wave::Noise, 0.004f, 0.25f}}));

    // The engine's "putt": a slow wobble at a quarter of the fundamental, over
    // the fundamental and its second and third harmonics at 0.5 and 0.3 of its weight.
    DroneRecipe hum;
    hum.restFrequency = GameSoundBank::HUM_REST_HZ;
    hum.fullFrequency = GameSoundBank::HUM_FULL_SPEED_HZ;
    hum.restGain = GameSoundBank::HUM_IDLE_GAIN;
    hum.fullGain = GameSoundBank::HUM_FULL_SPEED_GAIN;
    hum.glideTime = 0.06f;
    hum.wobbleRatio = 0.25f;
    hum.wobbleDepth = 0.2f;
    hum.harmonic2 = 0.5f;
    hum.harmonic3 = 0.3f;
    bank.SetDrone(hum);
    return ids;
}

} // namespace

void GameSoundBank::Register()
{
    (void)Id(GameSound::Cut);
}

SoundId GameSoundBank::Id(GameSound sound)
{
    static const Ids ids = AddAll();
    return ids[static_cast<size_t>(sound)];
}

} // namespace Pellora
