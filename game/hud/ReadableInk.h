#pragma once
#include "platform/math/Rgba.h"

namespace Pellora
{

/// Colours that read on one another, by the contrast ratio of their relative
/// luminance (sRGB, as the accessibility guidelines measure it).
class ReadableInk
{
public:
    /// The least contrast of a text on its ground, and what a tint aims for (a little
    /// above, so the rounding of a screen's colours cannot take it below).
    static constexpr float MIN_CONTRAST = 4.5f;
    static constexpr float TINT_CONTRAST = 5.0f;

    /// Relative luminance of an sRGB colour (alpha ignored), 0..1.
    static float Luminance(Platform::Rgba c);
    /// The contrast ratio of two colours, 1..21.
    static float Contrast(Platform::Rgba a, Platform::Rgba b);
    /// Near-black or near-white, whichever contrasts more with `ground`.
    static Platform::Rgba InkOn(Platform::Rgba ground);
    /// `tint` mixed with white (on a dark ground) or black (on a light one) just
    /// enough to reach TINT_CONTRAST with `ground`; alpha kept.
    static Platform::Rgba TintOn(Platform::Rgba tint, Platform::Rgba ground);
};

} // namespace Pellora
