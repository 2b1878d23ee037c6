#pragma once
#include "platform/ui/Graphic.h"

#include <string>
#include <vector>

namespace Platform::UI
{

/// Where text sits inside its rectangle.
enum class TextAnchor : int32_t
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

/// Scene-data spellings of TextAnchor, in value order.
const std::vector<std::string>& TextAnchorNames();

/// A UTF-8 text drawn inside its rectangle; "\n" breaks lines.
class Text : public Graphic
{
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    /// Height of a line in canvas units.
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    /// Line distance as a multiple of the font size.
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }
    /// A dark rim around the glyphs, so the text reads over any ground (off by default).
    bool Outline() const { return m_outline; }
    void SetOutline(bool outline) { m_outline = outline; }

    static void Describe(TypeBuilder<Text>& t);

private:
    std::string m_text;
    int m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    float m_lineSpacing = 1.0f;
    bool m_outline = false;
};

} // namespace Platform::UI
