// The SDL backend on SDL's dummy output: a real device thread pulls from the
// mixer through the callback, with no sound card needed.
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

using namespace Platform::Audio;

TEST(AudioDevice, TheDeviceThreadTakesTheGamesCommandsAndClosesCleanly)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer mixer;
    AudioDevice device;
    std::string error;
    if (!device.Open(mixer, &error))
        GTEST_SKIP() << "SDL's dummy audio driver is not available here: " << error;
    EXPECT_TRUE(device.IsOpen());
    EXPECT_GT(mixer.SampleRate(), 0);

    ASSERT_TRUE(mixer.Play(SoundBank::Instance().Add("TestTick", SoundRecipe::Of({{}}))));
    // Waiting for the other thread, not timing it: a generous bound for a loaded machine.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mixer.PendingCommands() != 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(mixer.PendingCommands(), 0u) << "the callback drained the ring";

    device.Close();
    EXPECT_FALSE(device.IsOpen());
    device.Close(); // twice is harmless
    ::unsetenv("SDL_AUDIODRIVER");
}
