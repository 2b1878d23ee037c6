/*
 * Holds a colour as a plain value usable in constant expressions; components are stored as given,
 * without clamping.
 */
#pragma once

namespace Platform
{

/// A colour of four single-precision components in 0..1.
struct Rgba
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Rgba() = default;
    // Three components make an opaque colour, whereas the default constructor gives transparent
    // black.
    constexpr Rgba(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Rgba&) const = default;

    static constexpr Rgba White() { return {1, 1, 1, 1}; }
    static constexpr Rgba Black() { return {0, 0, 0, 1}; }
    static constexpr Rgba Clear() { return {0, 0, 0, 0}; }
};

} // namespace Platform
