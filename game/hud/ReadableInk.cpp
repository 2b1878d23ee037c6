/*
 * Picks text colours by contrast ratio: Linear feeds Luminance, Luminance feeds Contrast, and both
 * ink choices are made from those.
 */
#include "game/hud/ReadableInk.h"

#include <cmath>

using Platform::Rgba;

namespace Pellora
{

namespace
{
constexpr Rgba DARK_INK{0.1f, 0.1f, 0.12f, 1.0f};
constexpr Rgba LIGHT_INK{1.0f, 1.0f, 1.0f, 1.0f};

float Linear(float c)
{
    // The luminance weights apply to linear light, so the sRGB curve is undone first: 0.5 becomes
    // about 0.214.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

Rgba Mix(Rgba a, Rgba b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}
} // namespace

float ReadableInk::Luminance(Rgba c)
{
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ReadableInk::Contrast(Rgba a, Rgba b)
{
    const float la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so argument order does not matter; white on black gives 1.05
    // / 0.05 = 21.
    return la > lb ? (la + 0.05f) / (lb + 0.05f) : (lb + 0.05f) / (la + 0.05f);
}

Rgba ReadableInk::InkOn(Rgba ground)
{
    return Contrast(DARK_INK, ground) > Contrast(LIGHT_INK, ground) ? DARK_INK : LIGHT_INK;
}

Rgba ReadableInk::TintOn(Rgba tint, Rgba ground)
{
    const Rgba toward = Luminance(ground) < 0.18f ? LIGHT_INK : DARK_INK;
    // Moves in steps of 5% from the untouched tint, so one that already passes comes back
    // unchanged.
    for (int step = 0; step <= 20; ++step)
    {
        const Rgba mixed = Mix(tint, toward, static_cast<float>(step) / 20.0f);
        if (Contrast(mixed, ground) >= TINT_CONTRAST)
            return mixed;
    }
    return {toward.r, toward.g, toward.b, tint.a};
}

} // namespace Pellora
