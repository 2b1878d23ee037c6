// The round's sounds: the cut throttle, and a whole round heard through the
// mixer rendered offline, as the audio thread would.
#include "game/comfort/ComfortSettings.h"
#include "game/round/GameManager.h"
#include "game/round/RankingManager.h"
#include "game/sound/CutRun.h"
#include "game/sound/GameSoundBank.h"
#include "game/sound/GameSounds.h"
#include "game/sound/SoundThrottle.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/core/objects/GameObject.h"
#include "tests/support/AppRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Platform;
using Pellora::GameSound;
using Pellora::GameSoundBank;
using Platform::Audio::AudioMixer;
using Platform::Audio::AudioService;

TEST(CutRun, AQuickRunOfCutsClimbsASemitoneASnipUpToAnOctaveAndAPauseStartsItLowAgain)
{
    Pellora::CutRun run;
    // The gaps of 0.1, 0.2 and 0.34 s carry the run a step up each time, while the 0.46 s from
    // 1.64 to 2.1 puts it back to step 0. The pause that ends a run therefore has to lie between
    // 0.34 and 0.46 s.
    const struct
    {
        float now;
        int step;
    } snips[] = {{1.0f, 0}, {1.1f, 1}, {1.3f, 2}, {1.64f, 3}, {2.1f, 0}, {2.15f, 1}};
    for (const auto& s : snips)
    {
        const float pitch = run.Next(s.now);
        EXPECT_EQ(run.Step(), s.step) << s.now;
        // A semitone is a factor of 2^(1/12), so step 0 has to give a pitch of 1.0 and step 3
        // about 1.189.
        EXPECT_NEAR(pitch, std::exp2(static_cast<float>(s.step) / 12.0f), 1e-5f) << s.now;
    }
    // The first of these comes 0.85 s after the last snip and starts at step 0. At 0.05 s apart,
    // 30 snips would climb to step 29 if the run did not stop at TOP_STEP.
    for (int i = 0; i < 30; ++i)
        run.Next(3.0f + 0.05f * static_cast<float>(i));
    EXPECT_EQ(run.Step(), Pellora::CutRun::TOP_STEP) << "a long sweep stays an octave up";
}

TEST(SoundThrottle, LetsASoundThroughAtMostOncePerInterval)
{
    Pellora::SoundThrottle throttle(0.05f);
    // The interval counts from the last sound let through, not from the last one asked for: 10.05
    // passes because 10.0 did, although 10.049 was refused just before. A second request at the
    // very same time, 10.2, is refused.
    const struct
    {
        float now;
        bool passes;
    } steps[] = {{10.0f, true},   {10.02f, false}, {10.049f, false}, {10.05f, true},
                 {10.06f, false}, {10.2f, true},   {10.2f, false}};
    for (const auto& s : steps)
        EXPECT_EQ(throttle.TryPass(s.now), s.passes) << s.now;
}

namespace
{

// What HearRound measured over one round, for the tests to judge. The entries of played are
// indexed by GameSound and hold this round's plays alone.
struct HeardRound
{
    uint32_t played[Pellora::GAME_SOUND_COUNT] = {};
    float peak = 0.0f;
    // Starts far above any real gap, so a round with fewer than two snips leaves it huge. The
    // check on the gap therefore needs the check on the number of snips beside it.
    int minFramesBetweenCuts = 1 << 30;
    int playerCuts = 0;
    bool playerWon = false;
    float humSpeedWhilePlaying = 0.0f;
};

uint32_t Count(const HeardRound& r, GameSound s)
{
    return r.played[static_cast<int>(s)];
}

// A running total of the mixer, which is why HearRound subtracts the value it read at the start.
uint32_t Played(const AudioMixer& mixer, int sound)
{
    return mixer.PlayedCount(GameSoundBank::Id(static_cast<GameSound>(sound)));
}

/// One whole round with sound set to `soundOn`, the mixer drained every frame into a buffer.
HeardRound HearRound(bool soundOn)
{
    TestSupport::TempDir dir(
        TestSupport::ScratchName(soundOn ? "pellora-extras-sound-on" : "pellora-extras-sound-off"));
    // Declared after dir and so destroyed before it: the app is gone by the time its directory is.
    TestSupport::AppRun run(dir);
    // Set before the game loads, so that the whole round runs under them. The settings are static
    // and outlast this function.
    Pellora::ComfortSettings::SetSoundOn(soundOn);
    Pellora::ComfortSettings::SetVolume(1.0f);
    AudioMixer& mixer = AudioService::Mixer();
    // The mixer is shared by the whole process. With 40 snips counted here and 75 at the end, this
    // round played 35.
    uint32_t before[Pellora::GAME_SOUND_COUNT];
    for (int s = 0; s < Pellora::GAME_SOUND_COUNT; ++s)
        before[s] = Played(mixer, s);

    // One frame's share of samples, 800 at a rate of 48000, so the sound advances at the pace of
    // the game.
    std::vector<float> buffer(static_cast<size_t>(mixer.SampleRate() / 60));
    // Earlier runs in this process posted without anyone listening: start from an empty ring.
    mixer.Render(buffer.data(), static_cast<int>(buffer.size()));

    HeardRound heard;
    EXPECT_TRUE(run.LoadGame());
    auto* sounds = GameObject::Find("GameSounds")
                       ? GameObject::Find("GameSounds")->GetComponent<Pellora::GameSounds>()
                       : nullptr;
    // An ASSERT cannot be used in a function that returns a value. The run goes on after a failure
    // here, and listen has to check both pointers itself.
    EXPECT_NE(sounds, nullptr) << "the game scene carries its sounds";
    Pellora::GameManager* game = Pellora::GameManager::Instance();
    int frame = 0, lastCutFrame = -1;
    uint32_t cutsSoFar = mixer.PlayedCount(GameSoundBank::Id(GameSound::Cut));
    // Runs after a frame, both inside PlayRound and in the loop after it, so the frame numbers and
    // the snip count carry on across the two.
    auto listen = [&]
    {
        ++frame;
        if (mixer.PlayedCount(GameSoundBank::Id(GameSound::Cut)) != cutsSoFar)
        {
            EXPECT_EQ(mixer.PlayedCount(GameSoundBank::Id(GameSound::Cut)), cutsSoFar + 1)
                << "one snip per frame at the most";
            cutsSoFar = mixer.PlayedCount(GameSoundBank::Id(GameSound::Cut));
            // The first snip has no earlier one to measure from. Snips in frames 10 and 13 give a
            // gap of 3.
            if (lastCutFrame >= 0)
                heard.minFramesBetweenCuts = std::min(heard.minFramesBetweenCuts, frame - lastCutFrame);
            lastCutFrame = frame;
        }
        mixer.Render(buffer.data(), static_cast<int>(buffer.size()));
        for (float v : buffer)
            heard.peak = std::max(heard.peak, std::fabs(v));
        if (sounds && game && game->IsGamePlay())
            heard.humSpeedWhilePlaying = std::max(heard.humSpeedWhilePlaying, sounds->HumSpeed());
    };
    EXPECT_TRUE(run.PlayRound(listen));
    // The whistle comes with the end, the result's sound after the finish beat.
    for (int f = 0; f < 90; ++f)
    {
        run.engine.Frame();
        listen();
    }
    // Read while run is still alive, since it is destroyed when this function returns.
    heard.playerCuts = game ? game->PlayerGrassScore() : 0;
    heard.playerWon =
        Pellora::RankingManager::Instance() && Pellora::RankingManager::Instance()->IsPlayerWin();
    for (int s = 0; s < Pellora::GAME_SOUND_COUNT; ++s)
        heard.played[s] = Played(mixer, s) - before[s];
    return heard;
}

} // namespace

TEST(GameSoundsRound, WithSoundOnARoundIsHeardCutsThrottledAndOneEndingThatMatchesTheResult)
{
    HeardRound heard = HearRound(true);
    EXPECT_GT(heard.peak, 0.01f) << "the offline render of the round is not silent";
    EXPECT_LE(heard.peak, 1.0f);
    EXPECT_GT(Count(heard, GameSound::Cut), 20u);
    EXPECT_LE(Count(heard, GameSound::Cut), static_cast<uint32_t>(heard.playerCuts))
        << "never more snips than the player's cuts";
    // Frames of 1/60 s: 0.05 s is three frames.
    EXPECT_GE(heard.minFramesBetweenCuts, 3) << "at most one snip per 0.05 s";
    EXPECT_EQ(Count(heard, GameSound::CountBeep), 3u) << "3, 2, 1";
    EXPECT_EQ(Count(heard, GameSound::CountGo), 1u);
    EXPECT_EQ(Count(heard, GameSound::Finish), 1u);
    // The two endings exclude each other: whichever way the round went, one is expected once and
    // the other not at all.
    EXPECT_EQ(Count(heard, GameSound::Victory), heard.playerWon ? 1u : 0u);
    EXPECT_EQ(Count(heard, GameSound::RoundOver), heard.playerWon ? 0u : 1u);
    EXPECT_GT(heard.humSpeedWhilePlaying, 0.5f) << "the hum heard the mower drive";
    EXPECT_LE(heard.humSpeedWhilePlaying, 1.0f);
}

TEST(GameSoundsRound, WithSoundOffTheSameRoundIsSilentAndAsksForNothing)
{
    HeardRound heard = HearRound(false);
    // Compared exactly, because sound switched off has to mean samples of 0 and not merely quiet
    // ones.
    EXPECT_EQ(heard.peak, 0.0f);
    for (uint32_t n : heard.played)
        EXPECT_EQ(n, 0u);
    // The round left sound switched off in the static settings. They are reset and handed to the
    // audio again so that later tests do not inherit the silence.
    Pellora::ComfortSettings::ResetForTests();
    Pellora::ComfortSettings::ApplyToAudio();
}
