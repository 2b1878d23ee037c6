#pragma once
#include "platform/math/RectF.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

class Font;

/// Where a text block sits in its box.
enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// How a text is set: size in layout units (canvas pixels or world units),
/// anchor inside the box, line spacing as a multiple of the font's line height,
/// and whether long lines wrap at the box's width.
struct TextStyle
{
    float size = 32.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;
    bool wrap = false;
};

/// One glyph placed: its rectangle in layout space (y down) and its atlas rectangle in texels.
struct PlacedGlyph
{
    float x0, y0, x1, y1;
    int atlasX, atlasY, atlasW, atlasH;
};

/// Sets UTF-8 text into lines with a font. Lines break at "\n", and, when
/// wrapping, at spaces or between Japanese characters. Invalid UTF-8 bytes show
/// as U+FFFD rather than breaking the rest of the text.
class TextLayout
{
public:
    /// Decodes UTF-8 into code points.
    static std::u32string Decode(std::string_view utf8);
    /// Places the glyphs of `text` inside `box` (y down); glyphs may overflow the box.
    static std::vector<PlacedGlyph> Layout(Font& font, std::string_view text, const TextStyle& style,
                                           RectF box);
    /// Width and height the text takes when set without a width limit.
    static void Measure(Font& font, std::string_view text, float size, float lineSpacing, float& width,
                        float& height);
};

} // namespace Platform
