/*
 * Checks the path from UTF-8 text to placed glyphs: decoding into code points, measuring, breaking
 * into lines, and anchoring the block in a box, with glyphs supplied by a font that fills its
 * atlas on demand. The layout tests need the real game font and are skipped where it is not
 * installed, while the decoding and load-failure tests run without it. Results are judged by glyph
 * counts, line tops and edges, with tolerances rather than exact pixels.
 */
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace Platform;

namespace
{

class TextLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_font = Font::Default();
        // A skip raised in SetUp keeps the test body from running, which is why the tests
        // dereference m_font without checking it.
        if (!m_font)
            GTEST_SKIP() << "the game font is not installed (" << Font::DefaultPath() << ")";
    }
    Font* m_font = nullptr;
};

// Distinct line tops of a layout, in order.
std::vector<float> LineTops(const std::vector<PlacedGlyph>& glyphs, float lineHeight)
{
    std::vector<float> tops;
    // Glyphs on one line have different tops, so a new line counts only when a top lies more than
    // half a line below the last one kept. With a line height of 20, tops of 0, 4 and 21 give two
    // lines: 4 is within 10 of 0, 21 is not. The glyphs must come in order from top to bottom.
    for (const PlacedGlyph& g : glyphs)
        if (tops.empty() || g.y0 > tops.back() + lineHeight * 0.5f)
            tops.push_back(g.y0);
    return tops;
}

TEST(TextDecode, Utf8DecodesAndBadBytesBecomeReplacementCharacters)
{
    EXPECT_EQ(TextLayout::Decode("A\xC3\xA9\xE3\x81\x82"), (std::u32string{U'A', U'\u00E9', U'\u3042'}));
    // The literal is split because a hex escape takes every hex digit after it, and the A would be
    // read as part of it.
    EXPECT_EQ(TextLayout::Decode("\xFF"
                                 "A"),
              (std::u32string{0xFFFD, U'A'}));
    // A three-byte sequence cut off after two bytes gives one replacement character for each byte,
    // not one for the whole.
    EXPECT_EQ(TextLayout::Decode("\xE3\x81"), (std::u32string{0xFFFD, 0xFFFD}));
    EXPECT_EQ(TextLayout::Decode("\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD})) << "surrogates";
}

TEST_F(TextLayoutTest, JapaneseAndLatinGlyphsComeFromTheFont)
{
    for (char32_t c : {U'A', U'z', U'7', U'+', U'あ', U'ラ', U'位', U'円'})
    {
        const Glyph& g = m_font->GetGlyph(c);
        EXPECT_TRUE(g.hasBitmap) << static_cast<uint32_t>(c);
        EXPECT_GT(g.advance, 0.0f);
    }
    EXPECT_FALSE(m_font->GetGlyph(U' ').hasBitmap);
}

TEST_F(TextLayoutTest, WrappingBreaksLatinAtSpacesAndJapaneseBetweenCharacters)
{
    TextStyle style;
    style.size = 20.0f;
    style.wrap = true;
    style.anchor = TextAnchor::UpperLeft;
    // The font's metrics are held at BASE_SIZE, so they are scaled to the style's size before
    // being compared with placed glyphs.
    float lineHeight = m_font->LineHeight() * style.size / Font::BASE_SIZE;

    float wordWidth = 0, h = 0;
    TextLayout::Measure(*m_font, "mower", style.size, 1.0f, wordWidth, h);
    // Room for one word per line: "mower mower mower" sets three lines, no word split.
    auto latin = TextLayout::Layout(*m_font, "mower mower mower", style, RectF{0, 0, wordWidth * 1.5f, 200});
    // Three words of five letters: spaces take up width but produce no placed glyph.
    EXPECT_EQ(latin.size(), 15u);
    EXPECT_EQ(LineTops(latin, lineHeight).size(), 3u);

    float kanaWidth = 0;
    TextLayout::Measure(*m_font, "ああ", style.size, 1.0f, kanaWidth, h);
    // The box fits two characters and a tenth, so six characters without a single space must break
    // into three lines of two.
    auto japanese = TextLayout::Layout(*m_font, "ああああああ", style, RectF{0, 0, kanaWidth * 1.1f, 200});
    EXPECT_EQ(japanese.size(), 6u);
    EXPECT_EQ(LineTops(japanese, lineHeight).size(), 3u);
    for (const PlacedGlyph& g : japanese)
        EXPECT_LE(g.x1, kanaWidth * 1.1f + 2.0f);
}

TEST_F(TextLayoutTest, NewlinesStartLinesAndWithoutWrapLongLinesOverflow)
{
    TextStyle style;
    style.size = 20.0f;
    style.anchor = TextAnchor::UpperLeft;
    float lineHeight = m_font->LineHeight() * style.size / Font::BASE_SIZE;
    // The box is far too small for the text, so the three lines can come only from the newlines.
    auto lines = TextLayout::Layout(*m_font, "a\nb\nc", style, RectF{0, 0, 5, 5});
    EXPECT_EQ(LineTops(lines, lineHeight).size(), 3u);
    auto longLine = TextLayout::Layout(*m_font, "a long line of text", style, RectF{0, 0, 10, 10});
    EXPECT_EQ(LineTops(longLine, lineHeight).size(), 1u);
    EXPECT_GT(longLine.back().x1, 10.0f);
}

TEST_F(TextLayoutTest, AnchorsPlaceTheBlockInsideTheBox)
{
    const RectF box{100, 50, 300, 200};
    TextStyle style;
    style.size = 30.0f;
    struct Case
    {
        TextAnchor anchor;
        float expectCentreX; // of the text's extent; NaN: only its edges are checked
        float expectCentreY;
    };
    // Lays the text out with the given anchor and returns the union of its glyph quads. It changes
    // the captured style, so each call must name its own anchor, and it needs at least one glyph
    // because the first one seeds the bounds.
    auto extent = [&](TextAnchor anchor)
    {
        style.anchor = anchor;
        auto glyphs = TextLayout::Layout(*m_font, "HUD 12", style, box);
        RectF r{glyphs[0].x0, glyphs[0].y0, 0, 0};
        float x1 = glyphs[0].x1, y1 = glyphs[0].y1;
        for (const PlacedGlyph& g : glyphs)
        {
            r.x = std::min(r.x, g.x0);
            r.y = std::min(r.y, g.y0);
            x1 = std::max(x1, g.x1);
            y1 = std::max(y1, g.y1);
        }
        r.width = x1 - r.x;
        r.height = y1 - r.y;
        return r;
    };
    RectF centre = extent(TextAnchor::MiddleCenter);
    EXPECT_NEAR(centre.x + centre.width * 0.5f, box.x + box.width * 0.5f, 4.0f);
    // The extent covers the glyphs and not the full line height, so the vertical checks allow more
    // slack than the horizontal ones.
    EXPECT_NEAR(centre.y + centre.height * 0.5f, box.y + box.height * 0.5f, 6.0f);
    RectF upperLeft = extent(TextAnchor::UpperLeft);
    EXPECT_NEAR(upperLeft.x, box.x, 4.0f);
    EXPECT_NEAR(upperLeft.y, box.y, 10.0f);
    RectF lowerRight = extent(TextAnchor::LowerRight);
    EXPECT_NEAR(lowerRight.XMax(), box.XMax(), 4.0f);
    EXPECT_NEAR(lowerRight.YMax(), box.YMax(), 12.0f);
}

TEST_F(TextLayoutTest, TheAtlasHoldsOnlyTheGlyphsAskedFor)
{
    std::string error;
    // A font of the test's own starts with no glyphs; the shared default may already hold those
    // that other tests asked for.
    auto font = Font::Load(Font::DefaultPath(), &error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->GlyphCount(), 0u);
    TextStyle style;
    TextLayout::Layout(*font, "ランキング 1位", style, RectF{0, 0, 500, 100});
    EXPECT_EQ(font->GlyphCount(), 7u); // ラ ン キ グ, the space, 1, 位: ン only once
}

TEST(Font, AMissingOrBrokenFileIsReportedNotCrashed)
{
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf", &error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    std::string path = ::testing::TempDir() + "not-a-font.ttf";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("this file holds words, not glyph outlines", f);
    // Closing flushes the buffered text to disk, so that the load below finds content it must
    // reject and not an empty file.
    std::fclose(f);
    EXPECT_EQ(Font::Load(path, &error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
}

} // namespace
