#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform
{

/// One glyph in the atlas. Offsets are in pixels at the font's base size,
/// relative to the pen on the baseline, y pointing down.
struct Glyph
{
    int atlasX = 0, atlasY = 0, width = 0, height = 0;
    float offsetX = 0.0f, offsetY = 0.0f;
    float advance = 0.0f;
    bool hasBitmap = false;
};

/// A TrueType font rendered on demand into a distance-field atlas: only the
/// glyphs that the game actually shows are made, the first time each is asked
/// for, so Japanese texts cost a few hundred glyphs rather than the whole range.
/// Distance fields keep the edges sharp at every size, in the UI and in the world.
class Font
{
public:
    /// Pixel height the glyphs are rendered at; sizes scale from it.
    static constexpr float BASE_SIZE = 48.0f;
    /// Distance-field margin around each glyph, in base pixels.
    static constexpr int PADDING = 6;

    ~Font();
    /// Loads a .ttf file; nullptr with the reason when it cannot be read or parsed.
    static std::unique_ptr<Font> Load(const std::string& path, std::string* error);
    /// The game's font (VL Gothic, Latin and Japanese), loaded on first use; nullptr
    /// (logged once) when the font package is missing.
    static Font* Default();
    /// Where Default() looks; PELLORA_FONT in the environment overrides it.
    static std::string DefaultPath();

    /// The glyph of a code point, rendered into the atlas when first asked for.
    /// A code point the font lacks gives the font's missing-glyph box.
    const Glyph& GetGlyph(char32_t codepoint);
    /// Extra advance between two code points, base pixels.
    float Kerning(char32_t left, char32_t right) const;
    /// Distance from the baseline up to the tallest glyph, base pixels.
    float Ascent() const { return m_ascent; }
    /// Distance from the baseline down (positive), base pixels.
    float Descent() const { return m_descent; }
    /// Baseline-to-baseline distance, base pixels.
    float LineHeight() const { return m_ascent + m_descent + m_lineGap; }

    int AtlasWidth() const { return m_atlasWidth; }
    int AtlasHeight() const { return m_atlasHeight; }
    /// One byte per texel: the distance field (128 on the edge).
    const std::vector<uint8_t>& AtlasPixels() const { return m_atlas; }
    /// Glyphs rendered so far.
    size_t GlyphCount() const { return m_glyphs.size(); }
    /// The atlas as a GL texture, uploading new glyphs first. Needs a current GL context.
    unsigned int GlTexture();
    /// Deletes the GL copy (window shutdown); it is made again at the next use.
    void ReleaseGlTexture();

private:
    Font() = default;
    bool Place(int width, int height, int& x, int& y);
    void Grow();

    std::vector<unsigned char> m_fileData;
    struct FontInfo;
    std::unique_ptr<FontInfo> m_info;
    float m_scale = 1.0f;
    float m_ascent = 0.0f, m_descent = 0.0f, m_lineGap = 0.0f;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    std::vector<uint8_t> m_atlas;
    int m_atlasWidth = 512, m_atlasHeight = 512;
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
    unsigned int m_glTexture = 0;
    int m_glWidth = 0, m_glHeight = 0;
    bool m_dirty = true;
};

} // namespace Platform
