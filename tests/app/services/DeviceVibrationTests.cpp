/*
 * Checks which vibration requests the device helper hands to the platform service, read back from
 * the list the service records. That list and the support override are static state, so the
 * fixture sets both before each test and resets them afterwards.
 */
#include "app/services/DeviceVibration.h"
#include "platform/services/VibrationService.h"

#include <gtest/gtest.h>

using MirvoLib::DeviceVibration;
using Platform::VibrationRequest;
using Platform::VibrationService;

namespace
{
class DeviceVibrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Support is forced on, so the results do not depend on the machine that runs the tests.
        VibrationService::SetSupportedOverride(true);
        VibrationService::ClearRequests();
    }
    void TearDown() override
    {
        // An empty optional lifts the override again.
        VibrationService::SetSupportedOverride(std::nullopt);
        VibrationService::ClearRequests();
    }
    static const std::vector<VibrationRequest>& Requests() { return VibrationService::Requests(); }
};
} // namespace

TEST_F(DeviceVibrationTest, EachStrengthAsksForItsTime)
{
    const struct
    {
        DeviceVibration::VibType type;
        int64_t ms;
    } cases[] = {{DeviceVibration::VibType::Small, 20},
                 {DeviceVibration::VibType::Small2, 40},
                 {DeviceVibration::VibType::Middle, 100}};
    for (const auto& c : cases)
    {
        // Emptied for each row, so the request at index 0 belongs to this strength.
        VibrationService::ClearRequests();
        DeviceVibration::Vibrate(c.type);
        ASSERT_EQ(Requests().size(), 1u);
        EXPECT_EQ(Requests()[0].kind, VibrationRequest::Kind::OneShot);
        EXPECT_EQ(Requests()[0].milliseconds, c.ms);
    }
}

TEST_F(DeviceVibrationTest, LargeUsesThePlatformDefaultAndUnknownValuesDoNothing)
{
    DeviceVibration::Vibrate(DeviceVibration::VibType::Large);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].kind, VibrationRequest::Kind::Default);
    DeviceVibration::Vibrate(static_cast<DeviceVibration::VibType>(4));
    // The count stays at the one request made by Large; the value 4 added none.
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(DeviceVibrationTest, ADeviceThatCannotVibrateIgnoresVibrateButNotSystemSounds)
{
    VibrationService::SetSupportedOverride(false);
    DeviceVibration::Vibrate(DeviceVibration::VibType::Small);
    DeviceVibration::Vibrate(DeviceVibration::VibType::Large);
    EXPECT_TRUE(Requests().empty());
    // This path does not ask for support first, so the request goes out even with the override at
    // false.
    DeviceVibration::PlaySystemSound(1520);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].milliseconds, 40);
}

TEST_F(DeviceVibrationTest, SystemSoundsMapToShortVibrationsAndOthersDoNothing)
{
    DeviceVibration::PlaySystemSound(1519);
    DeviceVibration::PlaySystemSound(1521);
    DeviceVibration::PlaySystemSound(1000);
    // Only 1519 and 1521 leave a request, in the order of the calls; 1000 is dropped.
    ASSERT_EQ(Requests().size(), 2u);
    EXPECT_EQ(Requests()[0].milliseconds, 25);
    EXPECT_EQ(Requests()[1].milliseconds, 100);
}
