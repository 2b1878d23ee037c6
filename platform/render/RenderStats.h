#pragma once

namespace Platform
{

/// Counters of the frame being drawn; the window loop resets them per frame.
/// Benchmarks and tests read them to check that batching holds.
struct RenderStats
{
    int drawCalls = 0;
    int instances = 0;
    int culled = 0;
    int uiQuads = 0;

    /// The one set of counters, those of the current frame.
    static RenderStats& Instance();
    /// Zeroes the counters (start of a frame).
    static void Reset();
};

} // namespace Platform
