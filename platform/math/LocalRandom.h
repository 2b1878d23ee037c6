#pragma once
#include <cstdint>

namespace Platform
{

/// A small random sequence of its own, fixed by its seed: for things that must
/// look the same on every run (built meshes, a celebration's confetti) without
/// drawing from the shared source, whose sequence the game's play depends on.
struct LocalRandom
{
    uint32_t state = 1u;

    /// Uniform float in [0, 1).
    float Next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    /// Uniform float in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

} // namespace Platform
