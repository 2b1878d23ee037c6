/*
 * Turns UTF-8 text into positioned glyph rectangles. Decode produces code points, BreakLines
 * splits them into ranges measured in the font's base pixels, and Layout scales those lines,
 * aligns them in the box and walks a pen along each one. Measure shares the first two steps but
 * never wraps. Breaking and placing both take their widths from Advance, so the measured width of
 * a line matches the pen's path.
 */
#include "platform/render/TextLayout.h"

#include "platform/render/Font.h"

#include <algorithm>
#include <cstdint>

namespace Platform
{

namespace
{
struct Line
{
    size_t begin = 0, end = 0; // code point range, end exclusive
    float width = 0.0f;        // base pixels
};

// Japanese (and other CJK) text has no spaces: a line may break before any of these.
bool BreaksAnywhere(char32_t c)
{
    return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// The step from character i to the next in base pixels, including the kerning between the two; the
// last character has no kerning.
float Advance(Font& font, const std::u32string& text, size_t i)
{
    float a = font.GetGlyph(text[i]).advance;
    if (i + 1 < text.size())
        a += font.Kerning(text[i], text[i + 1]);
    return a;
}

// Splits text at newlines and, when maxWidth is above 0, where a line would grow too wide. At
// least one line comes back even for empty text, so callers can subtract 1 from the count.
std::vector<Line> BreakLines(Font& font, const std::u32string& text, float maxWidth)
{
    std::vector<Line> lines;
    Line line;
    size_t lastBreak = SIZE_MAX; // the line may end just before this index
    float widthAtBreak = 0.0f;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char32_t c = text[i];
        if (c == U'\n')
        {
            line.end = i;
            lines.push_back(line);
            line = Line{i + 1, i + 1, 0.0f};
            lastBreak = SIZE_MAX;
            continue;
        }
        float a = Advance(font, text, i);
        // A space never forces a break; it hangs over the edge and is trimmed later. Requiring i >
        // line.begin gives each wrapped line at least one character, however narrow the box.
        if (maxWidth > 0.0f && c != U' ' && line.width + a > maxWidth && i > line.begin)
        {
            size_t next = i;
            line.end = i;
            // A Japanese character may itself start the next line; Latin goes back to the last space.
            if (!BreaksAnywhere(c) && lastBreak != SIZE_MAX)
            {
                // If "ab cd" overflows at "d", the line ends at index 2 with the width of "ab",
                // and the next line starts at index 3, past the space.
                line.end = lastBreak;
                line.width = widthAtBreak;
                next = lastBreak;
                while (next < i && text[next] == U' ')
                    ++next;
            }
            lines.push_back(line);
            line = Line{next, next, 0.0f};
            // The characters from next up to i were measured for the old line, so their widths are
            // added again for the new one.
            for (size_t k = next; k < i; ++k)
                line.width += Advance(font, text, k);
            lastBreak = SIZE_MAX;
        }
        // A break at the very start of a line would leave that line empty, so none is recorded
        // there.
        if (i > line.begin && (c == U' ' || BreaksAnywhere(c)))
        {
            lastBreak = i;
            widthAtBreak = line.width;
        }
        line.width += a;
    }
    line.end = text.size();
    lines.push_back(line);
    // Trailing spaces do not count for alignment.
    for (Line& l : lines)
        while (l.end > l.begin && text[l.end - 1] == U' ')
        {
            // Subtracts the same Advance that was added for this space, so its kerning goes as
            // well.
            l.width -= Advance(font, text, l.end - 1);
            --l.end;
        }
    return lines;
}
} // namespace

std::u32string TextLayout::Decode(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size())
    {
        auto b = static_cast<unsigned char>(s[i]);
        // The number of continuation bytes the lead byte announces; -1 means the byte cannot start
        // a character.
        int extra = -1;
        if (b < 0x80)
            extra = 0;
        else if ((b >> 5) == 0x6)
            extra = 1;
        else if ((b >> 4) == 0xE)
            extra = 2;
        else if ((b >> 3) == 0x1E)
            extra = 3;
        // The mask keeps the payload bits of the lead byte. For E3 81 82, extra is 2 and the mask
        // 0x0F, so cp starts at 3, becomes 0xC1 and ends as 0x3042.
        char32_t cp = extra == 0 ? b : (b & (0x3F >> std::max(extra, 0)));
        bool valid = extra >= 0;
        for (int k = 1; valid && k <= extra; ++k)
        {
            size_t at = i + static_cast<size_t>(k);
            if (at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (static_cast<unsigned char>(s[at]) & 0x3F);
        }
        // Surrogate halves and values above 0x10FFFF are not characters, even when the byte
        // pattern fits.
        if (valid && (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            valid = false;
        if (!valid)
        {
            // One replacement per bad byte; the decoder picks up again at the next byte.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::vector<PlacedGlyph> TextLayout::Layout(Font& font, std::string_view utf8, const TextStyle& style,
                                            RectF box)
{
    std::vector<PlacedGlyph> out;
    std::u32string text = Decode(utf8);
    if (text.empty() || style.size <= 0.0f)
        return out;
    float scale = style.size / Font::BASE_SIZE;
    // The limit is converted to base pixels to match BreakLines: at scale 0.5 a box 200 wide
    // allows 400. 0 turns wrapping off.
    float maxWidth = style.wrap && box.width > 0.0f ? box.width / scale : 0.0f;
    std::vector<Line> lines = BreakLines(font, text, maxWidth);

    float lineHeight = font.LineHeight() * style.lineSpacing * scale;
    // Three lines take two line steps plus one ascent and descent, so spacing adds nothing outside
    // the block.
    float blockHeight =
        (font.Ascent() + font.Descent()) * scale + lineHeight * static_cast<float>(lines.size() - 1);
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, which gives
    // column 2 and row 1.
    int anchor = static_cast<int>(style.anchor);
    int column = anchor % 3; // 0 left, 1 centre, 2 right
    int row = anchor / 3;    // 0 upper, 1 middle, 2 lower
    float top = box.y;
    // A block taller than the box makes the difference negative and sticks out equally above and
    // below.
    if (row == 1)
        top = box.y + (box.height - blockHeight) * 0.5f;
    else if (row == 2)
        top = box.y + box.height - blockHeight;

    out.reserve(text.size());
    float baseline = top + font.Ascent() * scale;
    for (const Line& line : lines)
    {
        float lineWidth = line.width * scale;
        float pen = box.x;
        if (column == 1)
            pen = box.x + (box.width - lineWidth) * 0.5f;
        else if (column == 2)
            pen = box.x + box.width - lineWidth;
        for (size_t i = line.begin; i < line.end; ++i)
        {
            const Glyph& g = font.GetGlyph(text[i]);
            if (g.hasBitmap)
            {
                float x0 = pen + g.offsetX * scale;
                float y0 = baseline + g.offsetY * scale;
                out.push_back({x0, y0, x0 + static_cast<float>(g.width) * scale,
                               y0 + static_cast<float>(g.height) * scale, g.atlasX, g.atlasY, g.width,
                               g.height});
            }
            // Glyphs without a bitmap, such as spaces, still move the pen.
            pen += Advance(font, text, i) * scale;
        }
        baseline += lineHeight;
    }
    return out;
}

// Empty text measures 0 wide but one line high, because BreakLines still returns a line.
void TextLayout::Measure(Font& font, std::string_view utf8, float size, float lineSpacing, float& width,
                         float& height)
{
    std::u32string text = Decode(utf8);
    std::vector<Line> lines = BreakLines(font, text, 0.0f);
    float scale = size / Font::BASE_SIZE;
    width = 0.0f;
    for (const Line& l : lines)
        width = std::max(width, l.width * scale);
    height = (font.Ascent() + font.Descent()) * scale +
             font.LineHeight() * lineSpacing * scale * static_cast<float>(lines.size() - 1);
}

} // namespace Platform
