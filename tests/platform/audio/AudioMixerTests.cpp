// The mixer rendered offline into buffers: no device, no thread, the same code
// the audio callback runs. The sounds are the tests' own, added to the bank.
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundBank.h"
#include "tests/support/MixerRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Platform::Audio;
using TestSupport::Peak;
using TestSupport::Render;
using TestSupport::Rms;
using TestSupport::Samples;

namespace
{

// A short blip, and a long chord that rings for a second.
SoundId Blip()
{
    // The static adds the recipe on the first call and hands out the same id afterwards, however
    // many tests ask for it.
    static const SoundId id = SoundBank::Instance().Add(
        "TestBlip", SoundRecipe::Of({{0.0f, 0.04f, 1000.0f, 600.0f, 0.3f, Wave::Sine, 0.002f, 0.02f},
                                     {0.0f, 0.03f, 0.0f, 0.0f, 0.2f, Wave::Noise, 0.001f, 0.01f}}));
    return id;
}

SoundId Chord()
{
    // At 1.2 s the chord outlasts the renders of up to 0.5 s in the tests on volume, voices and
    // switching, so it does not end by itself in the middle of one.
    static const SoundId id = SoundBank::Instance().Add(
        "TestChord", SoundRecipe::Of({{0.0f, 1.2f, 440.0f, 440.0f, 0.25f, Wave::Triangle, 0.004f, 0.5f},
                                      {0.1f, 1.1f, 660.0f, 660.0f, 0.2f, Wave::Sine, 0.004f, 0.5f}}));
    return id;
}

// A drone of 100 Hz at level 0 and 200 Hz at level 1.
void SetTestDrone()
{
    // The bank is shared and keeps this drone after the test, so a test that depends on the drone
    // sets it itself.
    DroneRecipe drone;
    drone.restFrequency = 100.0f;
    drone.fullFrequency = 200.0f;
    drone.restGain = 0.05f;
    drone.fullGain = 0.15f;
    drone.harmonic2 = 0.5f;
    SoundBank::Instance().SetDrone(drone);
}

TEST(AudioMixer, WithSoundOffEveryBufferIsExactlySilentWhateverIsAsked)
{
    // Gives the bank a drone that would be audible, so the silence checked below is not merely an
    // empty recipe.
    SetTestDrone();
    AudioMixer mixer;
    mixer.Play(Chord()); // queued while still on: must not leak out after switching off
    mixer.SetEnabled(false);
    EXPECT_FALSE(mixer.Play(Blip())) << "a sound asked for while off is dropped";
    mixer.SetDrone(1.0f, true);
    std::vector<float> out = Render(mixer, 0.5f);
    EXPECT_EQ(Peak(out), 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_EQ(mixer.PlayedCount(Blip()), 0u);
}

TEST(AudioMixer, ASoundOfTheBankIsAudibleWithinRangeAndOverAtItsLengthWithoutAClick)
{
    for (SoundId sound : {Blip(), Chord()})
    {
        SCOPED_TRACE(static_cast<int>(sound));
        AudioMixer mixer;
        ASSERT_TRUE(mixer.Play(sound));
        const float length = SoundBank::Instance().Get(sound).length;
        // Renders 0.1 s past the end, so there is something after the sound to check for silence.
        std::vector<float> out = Render(mixer, length + 0.1f);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return std::isfinite(v); }));
        // Measured over the sound's own length, since the silent tail would pull the average down.
        EXPECT_GT(Rms(out, 0, Samples(length)), 0.01f);
        EXPECT_LE(Peak(out), 1.0f);
        // One sample of room for the rounding when the length in seconds becomes a number of
        // samples. From there on the output has to be exactly 0.
        EXPECT_EQ(Peak(out, Samples(length) + 1), 0.0f) << "over within its " << length << " s";
        // A sound that started at a high value would jump from silence and be heard as a click.
        EXPECT_LT(std::fabs(out[0]), 0.05f) << "the first sample rises from near zero";
        EXPECT_EQ(mixer.ActiveVoices(), 0);
        EXPECT_EQ(mixer.PlayedCount(sound), 1u);
    }
}

TEST(SoundBank, ANameKeepsItsIdWhenItsRecipeIsReplacedAndUnknownIdsAreSilent)
{
    SoundBank& bank = SoundBank::Instance();
    const SoundId id = bank.Add("TestSwap", SoundRecipe::Of({{0.0f, 0.1f, 500.0f, 500.0f}}));
    EXPECT_EQ(bank.Find("TestSwap"), id);
    // Adding under a known name replaces the recipe and returns the old id, so an id that was
    // handed out earlier stays valid.
    EXPECT_EQ(bank.Add("TestSwap", SoundRecipe::Of({{0.0f, 0.3f, 500.0f, 500.0f}})), id);
    EXPECT_FLOAT_EQ(bank.Get(id).length, 0.3f) << "the new recipe plays under the old id";
    EXPECT_FALSE(bank.Find("NoSuchSound"));

    AudioMixer mixer;
    // Two kinds of bad id are told apart: the one at Count() has no recipe yet and is accepted but
    // has no tones, while NONE is turned away by Play and not counted.
    EXPECT_EQ(bank.Get(static_cast<SoundId>(bank.Count())).toneCount, 0) << "an id nothing was added under";
    EXPECT_TRUE(mixer.Play(static_cast<SoundId>(bank.Count())));
    EXPECT_EQ(Peak(Render(mixer, 0.1f)), 0.0f) << "plays as silence";
    EXPECT_FALSE(mixer.Play(SoundBank::NONE)) << "an id past the bank is refused";
    EXPECT_EQ(mixer.PlayedCount(SoundBank::NONE), 0u);
}

TEST(AudioMixer, TheMasterVolumeScalesTheOutputAndZeroIsSilence)
{
    // A fresh mixer for each volume, so neither the previous glide nor a chord still ringing
    // affects the next peak.
    auto peakAt = [](float volume)
    {
        AudioMixer mixer;
        mixer.SetMasterVolume(volume);
        Render(mixer, 0.2f); // let the volume glide settle
        mixer.Play(Chord());
        return Peak(Render(mixer, 0.5f));
    };
    const float full = peakAt(1.0f);
    const float half = peakAt(0.5f);
    // Stops the test before the division below if the chord is practically silent, as the ratio
    // would then mean nothing.
    ASSERT_GT(full, 0.05f);
    // With a full peak of 0.4, half volume may give anything from 0.18 to 0.22.
    EXPECT_NEAR(half / full, 0.5f, 0.05f);
    EXPECT_EQ(peakAt(0.0f), 0.0f);
}

TEST(AudioMixer, TheDronesPitchFollowsItsLevel)
{
    SetTestDrone();
    const DroneRecipe& drone = SoundBank::Instance().Drone();
    // The pitch is read by counting rising crossings over a second. Level 0.5 lies midway between
    // 100 and 200 Hz, so about 150 crossings are expected, and 5 percent allows 142.5 to 157.5.
    const int slow = TestSupport::DroneCrossingsPerSecond(0.0f);
    const int half = TestSupport::DroneCrossingsPerSecond(0.5f);
    const int fast = TestSupport::DroneCrossingsPerSecond(1.0f);
    EXPECT_NEAR(static_cast<float>(slow), drone.restFrequency, 0.05f * drone.restFrequency)
        << "one rising crossing per period of the fundamental";
    EXPECT_NEAR(static_cast<float>(half), 150.0f, 0.05f * 150.0f);
    EXPECT_NEAR(static_cast<float>(fast), drone.fullFrequency, 0.05f * drone.fullFrequency);
}

TEST(AudioMixer, TheDroneFadesOutWhenOffAndIsLouderAtFullLevel)
{
    SetTestDrone();
    const TestSupport::DronePeaks peaks = TestSupport::MeasureDrone();
    EXPECT_GT(peaks.rest, 0.0f);
    // The recipe's gains, 0.05 and 0.15, differ by a factor of three, so asking for 1.5 leaves
    // ample room.
    EXPECT_GT(peaks.full, 1.5f * peaks.rest);
    EXPECT_EQ(peaks.off, 0.0f);
}

TEST(AudioMixer, MoreSoundsThanVoicesReplaceTheOldestWithoutGrowing)
{
    AudioMixer mixer;
    for (int i = 0; i < AudioMixer::MAX_VOICES + 8; ++i)
        mixer.Play(Chord());
    std::vector<float> out = Render(mixer, 0.01f);
    // The chords are far from over after 0.01 s, so every voice is still busy and the count must
    // be exactly the maximum, not eight more.
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::MAX_VOICES);
    EXPECT_LE(Peak(out), 1.0f) << "a pile-up saturates softly instead of overflowing";
}

TEST(AudioMixer, SwitchingSoundBackOnStartsCleanAndPlaysAgain)
{
    AudioMixer mixer;
    mixer.Play(Chord());
    // Lets the chord really start sounding, so that switching off cuts a playing voice and not
    // just a waiting request.
    Render(mixer, 0.1f);
    mixer.SetEnabled(false);
    // One short buffer is rendered between switching off and on, as the audio callback would do.
    Render(mixer, 0.01f);
    mixer.SetEnabled(true);
    // Only 0.41 s have been rendered by the end of this, well within the chord's 1.2 s, so the
    // silence comes from the cut and not from the chord's own end.
    std::vector<float> quiet = Render(mixer, 0.3f);
    EXPECT_EQ(Peak(quiet), 0.0f) << "the chord cut off by switching off does not resume";
    mixer.Play(Blip());
    EXPECT_GT(Peak(Render(mixer, 0.05f)), 0.0f);
}

} // namespace
