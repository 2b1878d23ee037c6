/*
 * Checks the record of vibration requests and the override for device support. Both are static
 * state shared by the whole process, so the fixture empties the record around each test and lifts
 * the override afterwards.
 */
#include "platform/services/VibrationService.h"

#include <gtest/gtest.h>

using Platform::VibrationRequest;
using Platform::VibrationService;

namespace
{
class VibrationServiceTest : public ::testing::Test
{
protected:
    void SetUp() override { VibrationService::ClearRequests(); }
    void TearDown() override
    {
        VibrationService::SetSupportedOverride(std::nullopt);
        VibrationService::ClearRequests();
    }
};
} // namespace

TEST_F(VibrationServiceTest, RecordsEveryRequestInOrderWithItsKindAndLength)
{
    VibrationService::VibrateOneShot(20);
    VibrationService::VibrateDefault();
    VibrationService::VibrateOneShot(100);
    const auto& r = VibrationService::Requests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, VibrationRequest::Kind::OneShot);
    EXPECT_EQ(r[0].milliseconds, 20);
    EXPECT_EQ(r[1].kind, VibrationRequest::Kind::Default);
    EXPECT_EQ(r[2].milliseconds, 100);
    VibrationService::ClearRequests();
    EXPECT_TRUE(VibrationService::Requests().empty());
}

TEST_F(VibrationServiceTest, TheSupportOverrideReplacesTheDevicesAnswerUntilCleared)
{
    // The real answer depends on the machine, so the test overrides it with its opposite; a fixed
    // value could match the device and prove nothing.
    bool device = VibrationService::IsSupported();
    VibrationService::SetSupportedOverride(!device);
    EXPECT_EQ(VibrationService::IsSupported(), !device);
    VibrationService::SetSupportedOverride(std::nullopt);
    EXPECT_EQ(VibrationService::IsSupported(), device);
}

TEST_F(VibrationServiceTest, ALongRunKeepsABoundedRecordEndingWithTheLatestRequest)
{
    for (int i = 0; i < 10000; ++i)
        VibrationService::VibrateOneShot(i);
    // Of 10000 requests at most 4096 may remain, and the last, 9999, must be among them, so the
    // bound has to drop older entries instead of refusing new ones.
    EXPECT_LE(VibrationService::Requests().size(), 4096u);
    EXPECT_EQ(VibrationService::Requests().back().milliseconds, 9999);
}
