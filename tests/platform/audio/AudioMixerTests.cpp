// The mixer rendered offline into buffers: no device, no thread, the same code
// the audio callback runs.
#include "platform/audio/AudioMixer.h"
#include "platform/audio/HumVoice.h"
#include "platform/audio/SoundRecipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Platform::Audio;

namespace
{

// Samples() converts with this rate while Render() asks the mixer for its own. The two agree as
// long as a test leaves the mixer at its default rate.
constexpr int RATE = AudioMixer::DEFAULT_SAMPLE_RATE;

std::vector<float> Render(AudioMixer& mixer, float seconds)
{
    // One float per sample, with a fraction of a sample cut off. The last block may be short: 1000
    // samples are asked for as 512 and then 488.
    std::vector<float> out(static_cast<size_t>(seconds * static_cast<float>(mixer.SampleRate())));
    // In device-sized blocks, as the callback asks for them.
    for (size_t at = 0; at < out.size(); at += 512)
        mixer.Render(out.data() + at, static_cast<int>(std::min<size_t>(512, out.size() - at)));
    return out;
}

// The end is clamped to the buffer, so the default means up to the last sample. A result of
// exactly 0 means that each sample in the range is 0; an empty range gives 0 too.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX)
{
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

// Unlike Peak, this does not clamp: the range must lie inside the buffer and hold at least one
// sample, or the division has no meaning.
float Rms(const std::vector<float>& s, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

// Counts steps from below zero to zero or above, so a sample of exactly 0 is not counted twice:
// -0.1, 0, 0.2, -0.3, 0.1 gives 2.
int RisingZeroCrossings(const std::vector<float>& s)
{
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i)
        n += s[i - 1] < 0.0f && s[i] >= 0.0f ? 1 : 0;
    return n;
}

size_t Samples(float seconds)
{
    return static_cast<size_t>(seconds * RATE);
}

} // namespace

TEST(AudioMixer, WithSoundOffEveryBufferIsExactlySilentWhateverIsAsked)
{
    AudioMixer mixer;
    mixer.Play(SoundId::Victory); // queued while still on: must not leak out after switching off
    mixer.SetEnabled(false);
    EXPECT_FALSE(mixer.Play(SoundId::Cut)) << "a sound asked for while off is dropped";
    // The hum is asked for as well, because it is set by its own call and not through Play.
    mixer.SetHum(1.0f, true);
    std::vector<float> out = Render(mixer, 0.5f);
    EXPECT_EQ(Peak(out), 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_EQ(mixer.PlayedCount(SoundId::Cut), 0u);
}

TEST(AudioMixer, ACutWithSoundOnIsAudibleShortAndWithinRange)
{
    AudioMixer mixer;
    ASSERT_TRUE(mixer.Play(SoundId::Cut));
    std::vector<float> out = Render(mixer, 0.2f);
    const float length = SoundRecipe::For(SoundId::Cut).length;
    EXPECT_GT(Rms(out, 0, Samples(length)), 0.02f) << "the snip is heard";
    EXPECT_LE(Peak(out), 1.0f);
    // Samples() rounds down, so the sound may still reach into the sample at that index. The check
    // for silence starts one later.
    EXPECT_EQ(Peak(out, Samples(length) + 1), 0.0f) << "and over within its " << length << " s";
    EXPECT_LT(length, 0.05f) << "shorter than the gap between two cuts, so a sweep stays a series of snips";
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_EQ(mixer.PlayedCount(SoundId::Cut), 1u);
}

TEST(AudioMixer, EverySoundIsAudibleFiniteAndEndsAtItsLength)
{
    const SoundId sounds[] = {SoundId::Cut,     SoundId::Gem,     SoundId::CountBeep,
                              SoundId::CountGo, SoundId::Victory, SoundId::RoundOver};
    for (SoundId sound : sounds)
    {
        SCOPED_TRACE(static_cast<int>(sound));
        // A new mixer for each sound keeps the tail of one out of the measurement of the next.
        AudioMixer mixer;
        mixer.Play(sound);
        const float length = SoundRecipe::For(sound).length;
        // The extra 0.1 s leaves samples after the end of the sound, without which the silence
        // check below would look at an empty range.
        std::vector<float> out = Render(mixer, length + 0.1f);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return std::isfinite(v); }));
        EXPECT_GT(Peak(out), 0.05f);
        EXPECT_LE(Peak(out), 1.0f);
        EXPECT_EQ(Peak(out, Samples(length) + 1), 0.0f);
        // No click at the start: the first millisecond rises from near zero.
        EXPECT_LT(std::fabs(out[0]), 0.05f);
    }
}

TEST(AudioMixer, TheRoundOverSoundIsSofterThanTheVictoryJingle)
{
    auto loudness = [](SoundId sound)
    {
        AudioMixer mixer;
        mixer.Play(sound);
        // Rendering just the length of the sound keeps trailing silence out of the average, which
        // would make the shorter of the two seem softer.
        std::vector<float> out = Render(mixer, SoundRecipe::For(sound).length);
        return Rms(out, 0, out.size());
    };
    EXPECT_LT(loudness(SoundId::RoundOver), 0.8f * loudness(SoundId::Victory));
}

TEST(AudioMixer, TheMasterVolumeScalesTheOutputAndZeroIsSilence)
{
    auto peakAt = [](float volume)
    {
        AudioMixer mixer;
        mixer.SetMasterVolume(volume);
        Render(mixer, 0.2f); // let the volume glide settle
        mixer.Play(SoundId::Gem);
        return Peak(Render(mixer, 0.5f));
    };
    const float full = peakAt(1.0f);
    const float half = peakAt(0.5f);
    ASSERT_GT(full, 0.05f);
    // The ratio is compared, not the two peaks, so the test holds however loud the recipe is. The
    // tolerance allows half the volume to give 45 to 55 percent of the peak.
    EXPECT_NEAR(half / full, 0.5f, 0.05f);
    // Exactly 0, not just very quiet: after 0.2 s the volume glide must have arrived at its
    // target.
    EXPECT_EQ(peakAt(0.0f), 0.0f);
}

TEST(AudioMixer, TheHumsPitchFollowsTheMowersSpeed)
{
    auto crossingsPerSecond = [](float speed)
    {
        AudioMixer mixer;
        mixer.SetHum(speed, true);
        Render(mixer, 0.5f); // past the glide
        // The second buffer is one second long, so its number of crossings is the frequency in
        // hertz. The mixer carries the hum on from the first buffer.
        return RisingZeroCrossings(Render(mixer, 1.0f));
    };
    const int slow = crossingsPerSecond(0.0f);
    const int fast = crossingsPerSecond(1.0f);
    const float expected = HumVoice::FrequencyFor(1.0f) / HumVoice::FrequencyFor(0.0f);
    ASSERT_GT(slow, 0);
    // The ratio shows that the pitch follows the speed, but would also hold if both pitches were
    // off by the same factor. The check after it ties the slow one to its absolute frequency.
    EXPECT_NEAR(static_cast<float>(fast) / static_cast<float>(slow), expected, 0.05f * expected);
    EXPECT_NEAR(static_cast<float>(slow), HumVoice::FrequencyFor(0.0f), 0.05f * HumVoice::FrequencyFor(0.0f))
        << "one rising crossing per period of the fundamental";
}

TEST(AudioMixer, TheHumFadesOutWhenTheEngineStopsAndIsLouderAtSpeed)
{
    AudioMixer mixer;
    mixer.SetHum(0.0f, true);
    Render(mixer, 0.5f);
    const float idle = Peak(Render(mixer, 0.2f));
    mixer.SetHum(1.0f, true);
    Render(mixer, 0.5f);
    const float flatOut = Peak(Render(mixer, 0.2f));
    mixer.SetHum(1.0f, false);
    // The fade gets 1.5 s, longer than the 0.5 s given to the other changes, because the hum must
    // have ended at exactly 0 and not merely become faint.
    Render(mixer, 1.5f);
    const float stopped = Peak(Render(mixer, 0.2f));
    EXPECT_GT(idle, 0.0f);
    EXPECT_GT(flatOut, 1.5f * idle);
    EXPECT_EQ(stopped, 0.0f);
}

TEST(AudioMixer, MoreSoundsThanVoicesReplaceTheOldestWithoutGrowing)
{
    AudioMixer mixer;
    for (int i = 0; i < AudioMixer::MAX_VOICES + 8; ++i)
        mixer.Play(SoundId::Victory);
    // A hundredth of a second is enough to start the queued sounds and short enough that none of
    // the jingles has ended when the voices are counted.
    std::vector<float> out = Render(mixer, 0.01f);
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::MAX_VOICES);
    EXPECT_LE(Peak(out), 1.0f) << "a pile-up saturates softly instead of overflowing";
}

TEST(AudioMixer, SwitchingSoundBackOnStartsCleanAndPlaysAgain)
{
    AudioMixer mixer;
    mixer.Play(SoundId::Victory);
    Render(mixer, 0.1f);
    mixer.SetEnabled(false);
    // Rendering while off lets the mixer handle the switch before sound returns, as a running
    // device would.
    Render(mixer, 0.01f);
    mixer.SetEnabled(true);
    std::vector<float> quiet = Render(mixer, 0.3f);
    EXPECT_EQ(Peak(quiet), 0.0f) << "the jingle cut off by switching off does not resume";
    mixer.Play(SoundId::Cut);
    EXPECT_GT(Peak(Render(mixer, 0.05f)), 0.0f);
}
