#pragma once
#include <cstdint>

namespace Platform
{

/// The shared uniform random source of the whole app (seedable with --seed).
/// The mapping from the generator to ranges is our own, so a seed gives the
/// same sequence on every platform and standard library.
class Random
{
public:
    /// Restarts the sequence from `seed`.
    static void InitState(uint32_t seed);
    /// Uniform float in [0, 1], both ends possible.
    static float Value();
    /// Uniform float in [min, max], both ends possible.
    static float Range(float min, float max);
    /// Uniform integer in [min, max) — the upper end is excluded; min when max <= min.
    static int Range(int min, int max);
    /// The raw 32-bit draw behind the others.
    static uint32_t NextUInt();
};

} // namespace Platform
