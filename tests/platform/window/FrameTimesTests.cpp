/*
 * Checks the JSON summary that FrameTimes builds from the samples added since its last reset, and
 * the limit on how many it keeps.
 */
#include "platform/window/FrameTimes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Platform::FrameTimes;

TEST(FrameTimes, ReportsTheMeanPercentilesLargestFrameAndIntervalOfTheFramesSinceTheReset)
{
    FrameTimes times;
    times.Add(500.0, 500.0); // before the reset: forgotten
    times.Reset(true);
    for (int ms = 1; ms <= 100; ++ms)
        times.Add(ms, 20.0);
    auto stats = nlohmann::json::parse(times.Json());
    EXPECT_EQ(stats["frames"], 100);
    EXPECT_EQ(stats["gpu_waited"], true);
    EXPECT_DOUBLE_EQ(stats["mean_ms"].get<double>(), 50.5);
    // The median is one of the recorded samples, 50, and not the midpoint 50.5 between two of
    // them; the mean is 50.5.
    EXPECT_DOUBLE_EQ(stats["p50_ms"].get<double>(), 50.0);
    EXPECT_DOUBLE_EQ(stats["p95_ms"].get<double>(), 95.0);
    EXPECT_DOUBLE_EQ(stats["max_ms"].get<double>(), 100.0);
    EXPECT_DOUBLE_EQ(stats["interval_ms"].get<double>(), 20.0);
}

TEST(FrameTimes, NoFrameReadsAsZerosAndAFullRecordStopsCounting)
{
    FrameTimes times;
    auto empty = nlohmann::json::parse(times.Json());
    EXPECT_EQ(empty["frames"], 0);
    EXPECT_EQ(empty["max_ms"], 0.0);
    EXPECT_EQ(empty["gpu_waited"], false);
    for (size_t i = 0; i < FrameTimes::MAX_FRAMES + 10; ++i)
        times.Add(1.0, 1.0);
    // The ten samples past the limit are not counted.
    EXPECT_EQ(times.Count(), FrameTimes::MAX_FRAMES);
}
