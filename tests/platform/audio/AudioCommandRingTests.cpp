/*
 * Checks the queue that holds sound commands, and the audio service in a run without a device. The
 * ring tests number the commands through their gain, so a lost, doubled or reordered one shows as
 * a wrong number when popped. The first fills and empties the ring on one thread, the second lets
 * a producer and a consumer work at once.
 */
#include "platform/audio/AudioCommandRing.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/runtime/Application.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Platform::Audio;

TEST(AudioCommandRing, KeepsOrderAndDropsWhatDoesNotFitInsteadOfWaiting)
{
    AudioCommandRing ring;
    uint32_t accepted = 0;
    for (int i = 0; i < 100; ++i)
        accepted += ring.Push({0, static_cast<float>(i), 1.0f}) ? 1 : 0;
    EXPECT_EQ(accepted, AudioCommandRing::CAPACITY - 1);
    EXPECT_EQ(ring.Size(), AudioCommandRing::CAPACITY - 1);
    AudioCommand c;
    for (uint32_t i = 0; i < accepted; ++i)
    {
        ASSERT_TRUE(ring.Pop(c));
        EXPECT_EQ(c.gain, static_cast<float>(i));
    }
    EXPECT_FALSE(ring.Pop(c));
    EXPECT_TRUE(ring.Push({1, 7.0f, 1.0f})) << "room again once read";
}

TEST(AudioCommandRing, AProducerAndAConsumerOnTwoThreadsSeeEveryCommandOnceInOrder)
{
    AudioCommandRing ring;
    // Below 2^24, so every number is exact as a float.
    constexpr int COUNT = 200000;
    std::thread producer(
        [&]
        {
            // The number moves on only after a successful push, so a full ring means another try.
            for (int i = 0; i < COUNT;)
                if (ring.Push({0, static_cast<float>(i), 1.0f}))
                    ++i;
        });
    int expected = 0;
    AudioCommand c;
    while (expected < COUNT)
        if (ring.Pop(c))
        {
            ASSERT_EQ(c.gain, static_cast<float>(expected));
            ++expected;
        }
    producer.join();
    EXPECT_FALSE(ring.Pop(c));
}

TEST(AudioService, AHeadlessRunNeverOpensADeviceAndStillTakesRequests)
{
    Platform::Application::SetHeadless(true);
    EXPECT_FALSE(AudioService::OpenDevice());
    EXPECT_FALSE(AudioService::IsDeviceOpen());
    EXPECT_TRUE(AudioService::Mixer().Play(SoundBank::Instance().Add("TestTick", SoundRecipe::Of({{}}))));
    AudioService::SetPaused(true); // harmless without a device
    AudioService::CloseDevice();
}
