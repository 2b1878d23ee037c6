// The round's sounds as the mixer plays them, rendered offline.
#include "game/sound/GameSoundBank.h"

#include "platform/audio/SoundBank.h"
#include "tests/support/MixerRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Platform::Audio;
using Pellora::GameSound;
using Pellora::GameSoundBank;
using TestSupport::Peak;
using TestSupport::Render;
using TestSupport::Rms;
using TestSupport::Samples;

namespace
{

float Length(GameSound sound)
{
    // In seconds, as the render calls below expect.
    return SoundBank::Instance().Get(GameSoundBank::Id(sound)).length;
}

TEST(GameSoundBank, EverySoundIsInTheBankUnderItsNameAudibleAndOverAtItsLengthWithoutAClick)
{
    GameSoundBank::Register();
    const struct
    {
        GameSound sound;
        const char* name;
    } sounds[] = {{GameSound::Cut, "Cut"},
                  {GameSound::Gem, "Gem"},
                  {GameSound::CountBeep, "CountBeep"},
                  {GameSound::CountGo, "CountGo"},
                  {GameSound::Victory, "Victory"},
                  {GameSound::RoundOver, "RoundOver"}};
    for (const auto& s : sounds)
    {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(SoundBank::Instance().Find(s.name), GameSoundBank::Id(s.sound));
        // A fresh mixer for each sound, so no tail of the previous one reaches the measurements.
        AudioMixer mixer;
        ASSERT_TRUE(mixer.Play(GameSoundBank::Id(s.sound)));
        const float length = Length(s.sound);
        // The extra 0.1 s gives the silence check below something to look at after the sound's
        // end.
        std::vector<float> out = Render(mixer, length + 0.1f);
        // Checked apart from the peaks, because a NaN fails every ordering comparison and a
        // maximum can pass over it.
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return std::isfinite(v); }));
        EXPECT_GT(Peak(out), 0.05f);
        EXPECT_LE(Peak(out), 1.0f);
        // Exact silence from one sample past the length; that one sample leaves room for rounding
        // the length to whole samples.
        EXPECT_EQ(Peak(out, Samples(length) + 1), 0.0f);
        EXPECT_LT(std::fabs(out[0]), 0.05f) << "the first millisecond rises from near zero";
    }
    EXPECT_LT(Length(GameSound::Cut), 0.05f)
        << "shorter than the gap between two cuts, so a sweep stays a series of snips";
}

TEST(GameSoundBank, TheRoundOverSoundIsSofterThanTheVictoryJingle)
{
    auto loudness = [](GameSound sound)
    {
        AudioMixer mixer;
        mixer.Play(GameSoundBank::Id(sound));
        // Rendered without a tail, since trailing silence would pull the average level down. With
        // a jingle at 0.2 RMS, the other sound must stay below 0.16.
        std::vector<float> out = Render(mixer, Length(sound));
        return Rms(out, 0, out.size());
    };
    EXPECT_LT(loudness(GameSound::RoundOver), 0.8f * loudness(GameSound::Victory));
}

TEST(GameSoundBank, TheHumRisesFromItsIdlePitchToItsFullSpeedPitchAndGetsLouder)
{
    GameSoundBank::Register();
    const int idle = TestSupport::DroneCrossingsPerSecond(0.0f);
    const int flatOut = TestSupport::DroneCrossingsPerSecond(1.0f);
    // The crossing count is compared directly with hertz, so it has to stand for one crossing per
    // cycle. The tolerance scales with the pitch: a 100 Hz hum may measure from 95 to 105.
    EXPECT_NEAR(static_cast<float>(idle), GameSoundBank::HUM_REST_HZ, 0.05f * GameSoundBank::HUM_REST_HZ);
    EXPECT_NEAR(static_cast<float>(flatOut), GameSoundBank::HUM_FULL_SPEED_HZ,
                0.05f * GameSoundBank::HUM_FULL_SPEED_HZ);

    // Pitch alone would not show the hum getting louder, so the peaks at rest, at full speed and
    // switched off are compared as well.
    const TestSupport::DronePeaks peaks = TestSupport::MeasureDrone();
    EXPECT_GT(peaks.rest, 0.0f) << "an idling engine still hums";
    EXPECT_GT(peaks.full, 1.5f * peaks.rest);
    EXPECT_EQ(peaks.off, 0.0f) << "a stopped engine is silent";
}

} // namespace
