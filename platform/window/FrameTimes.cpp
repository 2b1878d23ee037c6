/*
 * Collects frame times and sums them up as JSON: Add appends up to the cap, Json sorts a copy on
 * demand, Reset starts over.
 */
#include "platform/window/FrameTimes.h"

#include <algorithm>
#include <cstdio>

namespace Platform
{

void FrameTimes::Add(double workMs, double intervalMs)
{
    // A frame past the cap is left out of the interval sum too, so both means cover the same
    // frames.
    if (m_work.size() >= MAX_FRAMES)
        return;
    m_work.push_back(static_cast<float>(workMs));
    m_intervalSum += intervalMs;
}

void FrameTimes::Reset(bool waitsForGpu)
{
    m_work.clear();
    m_intervalSum = 0.0;
    m_waitsForGpu = waitsForGpu;
}

std::string FrameTimes::Json() const
{
    std::vector<float> sorted = m_work;
    std::sort(sorted.begin(), sorted.end());
    // The cast rounds the index down: with 10 frames, 0.95 * 9 = 8.55 picks index 8, the ninth
    // smallest.
    auto at = [&](double share)
    {
        return sorted.empty()
                   ? 0.0
                   : static_cast<double>(
                         sorted[static_cast<size_t>(share * static_cast<double>(sorted.size() - 1))]);
    };
    double sum = 0.0;
    for (float ms : sorted)
        sum += ms;
    // With no frame, dividing by 1 gives means of 0 instead of 0/0.
    const double n = sorted.empty() ? 1.0 : static_cast<double>(sorted.size());
    char text[256];
    std::snprintf(text, sizeof text,
                  "{\"frames\":%zu,\"gpu_waited\":%s,\"mean_ms\":%.2f,\"p50_ms\":%.2f,\"p95_ms\":%.2f,"
                  "\"max_ms\":%.2f,\"interval_ms\":%.2f}",
                  sorted.size(), m_waitsForGpu ? "true" : "false", sum / n, at(0.5), at(0.95), at(1.0),
                  m_intervalSum / n);
    return text;
}

} // namespace Platform
