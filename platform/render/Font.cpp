/*
 * Turns code points into distance-field glyphs packed in one CPU-side atlas, and mirrors that
 * atlas into a GL texture. Load parses the file and sets the scale from font units to base pixels.
 * GetGlyph then renders a missing glyph, finds room through Place, calls Grow when there is none,
 * and marks the atlas dirty. GlTexture uploads a dirty atlas when the texture is next asked for.
 * The CPU pixels are the master copy, so the texture can be dropped and rebuilt at will.
 */
#include "platform/render/Font.h"

#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/ProcessLifetime.h"
#include "platform/render/gpu/GlApi.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Platform
{

// Defined here so that the header need not include stb_truetype. The destructor must therefore
// stay in this file, where the type is complete.
struct Font::FontInfo
{
    // Keeps a raw pointer into m_fileData, so those bytes must neither move nor change while the
    // font lives.
    stbtt_fontinfo info{};
};

namespace
{
// Largest atlas side in texels, reached from 512 after three doublings.
constexpr int MAX_ATLAS = 4096;
} // namespace

Font::~Font()
{
    ReleaseGlTexture();
}

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        if (error)
            *error = "cannot open " + path;
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->m_fileData.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->m_info = std::make_unique<FontInfo>();
    const unsigned char* data = font->m_fileData.data();
    // stb_truetype is given no length, so a file too short for a font header is turned away first.
    // Index 0 picks the first font of a collection.
    int offset = font->m_fileData.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&font->m_info->info, data, offset))
    {
        if (error)
            *error = path + " is not a TrueType font";
        return nullptr;
    }
    font->m_scale = stbtt_ScaleForPixelHeight(&font->m_info->info, BASE_SIZE);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font->m_info->info, &ascent, &descent, &lineGap);
    font->m_ascent = static_cast<float>(ascent) * font->m_scale;
    // Font files give the descent as a negative number below the baseline; it is negated here so
    // that LineHeight can add it.
    font->m_descent = static_cast<float>(-descent) * font->m_scale;
    font->m_lineGap = static_cast<float>(lineGap) * font->m_scale;
    font->m_atlas.assign(static_cast<size_t>(font->m_atlasWidth * font->m_atlasHeight), 0);
    return font;
}

std::string Font::DefaultPath()
{
    if (const char* env = std::getenv("PELLORA_FONT"); env && *env)
        return env;
    return "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";
}

Font* Font::Default()
{
    // Never destroyed at exit: a renderer held in a static releases this font's texture whenever it goes.
    static ProcessLifetime<std::unique_ptr<Font>> font;
    static bool tried = false;
    if (!tried)
    {
        // Set before loading, so a failed load is not tried again and the error is logged once. A
        // later change of the environment variable has no effect either.
        tried = true;
        std::string error;
        font.Get() = Load(DefaultPath(), &error);
        if (!font.Get())
            Log::Error("Font: " + error +
                       "; texts are not drawn (install fonts-vlgothic with scripts/install-deps.sh)");
    }
    return font.Get().get();
}

// Packs glyphs left to right on shelves as tall as their tallest glyph. In a 512-wide atlas, a
// 40-wide glyph at m_shelfX 490 would end at 530, so it opens a new shelf. The one-texel gaps keep
// linear filtering from mixing neighbours. On false, x and y are untouched and the caller has to
// grow the atlas before trying again.
bool Font::Place(int width, int height, int& x, int& y)
{
    if (m_shelfX + width > m_atlasWidth)
    {
        m_shelfX = 0;
        m_shelfY += m_shelfHeight + 1;
        m_shelfHeight = 0;
    }
    if (m_shelfY + height > m_atlasHeight || width > m_atlasWidth)
        return false;
    x = m_shelfX;
    y = m_shelfY;
    m_shelfX += width + 1;
    m_shelfHeight = std::max(m_shelfHeight, height);
    return true;
}

// Texel positions in stored glyphs stay valid, but texture coordinates already divided by the old
// atlas size do not.
void Font::Grow()
{
    // Doubling keeps every placed glyph where it is: rows are copied into the wider atlas.
    int newWidth = m_atlasWidth * 2;
    int newHeight = m_atlasHeight * 2;
    std::vector<uint8_t> grown(static_cast<size_t>(newWidth * newHeight), 0);
    for (int row = 0; row < m_atlasHeight; ++row)
        std::memcpy(&grown[static_cast<size_t>(row * newWidth)],
                    &m_atlas[static_cast<size_t>(row * m_atlasWidth)], static_cast<size_t>(m_atlasWidth));
    m_atlas = std::move(grown);
    m_atlasWidth = newWidth;
    m_atlasHeight = newHeight;
    m_dirty = true;
}

// The returned reference survives later insertions, since unordered_map does not move its
// elements. Glyphs without a bitmap, such as a space, are cached too and still carry their
// advance.
const Glyph& Font::GetGlyph(char32_t codepoint)
{
    auto it = m_glyphs.find(codepoint);
    if (it != m_glyphs.end())
        return it->second;

    Glyph glyph;
    const stbtt_fontinfo* info = &m_info->info;
    auto cp = static_cast<int>(codepoint);
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(info, cp, &advance, &lsb);
    glyph.advance = static_cast<float>(advance) * m_scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The edge is 128 and each pixel of distance changes the value by 128 / 6, about 21.3. Three
    // pixels outside gives 64, and at the full padding the field reaches 0, matching the cleared
    // atlas.
    unsigned char* sdf = stbtt_GetCodepointSDF(info, m_scale, cp, PADDING, 128,
                                               128.0f / static_cast<float>(PADDING), &w, &h, &xoff, &yoff);
    if (sdf && w > 0 && h > 0)
    {
        int x = 0, y = 0;
        while (!Place(w, h, x, y))
        {
            // The glyph is stored without a bitmap, so text keeps its spacing and the same
            // character is neither rendered nor warned about again.
            if (m_atlasWidth >= MAX_ATLAS)
            {
                Log::Warning("Font: the glyph atlas is full; some characters are not drawn");
                stbtt_FreeSDF(sdf, nullptr);
                return m_glyphs.emplace(codepoint, glyph).first->second;
            }
            Grow();
        }
        for (int row = 0; row < h; ++row)
            std::memcpy(&m_atlas[static_cast<size_t>((y + row) * m_atlasWidth + x)], &sdf[row * w],
                        static_cast<size_t>(w));
        glyph.atlasX = x;
        glyph.atlasY = y;
        glyph.width = w;
        glyph.height = h;
        // These offsets already include the padding round the glyph, as the bitmap size does.
        glyph.offsetX = static_cast<float>(xoff);
        glyph.offsetY = static_cast<float>(yoff);
        glyph.hasBitmap = true;
        m_dirty = true;
    }
    if (sdf)
        stbtt_FreeSDF(sdf, nullptr);
    return m_glyphs.emplace(codepoint, glyph).first->second;
}

float Font::Kerning(char32_t left, char32_t right) const
{
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&m_info->info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           m_scale;
}

// Binds the texture only when it uploads; the early return leaves the binding as it was, so a
// caller must bind the result itself.
unsigned int Font::GlTexture()
{
    if (m_glTexture && !m_dirty)
        return m_glTexture;
    if (!m_glTexture)
    {
        GLuint id = 0;
        glGenTextures(1, &id);
        m_glTexture = id;
        // A width of zero can't match the atlas, which forces the full allocation below.
        m_glWidth = 0;
    }
    glBindTexture(GL_TEXTURE_2D, m_glTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A grown atlas needs new storage, as glTexSubImage2D can't change a texture's size.
    if (m_glWidth != m_atlasWidth || m_glHeight != m_atlasHeight)
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_atlasWidth, m_atlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                     m_atlas.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        m_glWidth = m_atlasWidth;
        m_glHeight = m_atlasHeight;
    }
    else
    {
        // New glyphs only ever go below or right of the old ones, but a full
        // re-upload of at most a few MB happens only when glyphs are added.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_atlasWidth, m_atlasHeight, GL_RED, GL_UNSIGNED_BYTE,
                        m_atlas.data());
    }
    m_dirty = false;
    return m_glTexture;
}

// Makes no GL call when there is no texture, so a second release is harmless. Resetting the size
// and the dirty flag makes the next GlTexture upload the whole atlas again.
void Font::ReleaseGlTexture()
{
    if (m_glTexture)
    {
        GLuint id = m_glTexture;
        glDeleteTextures(1, &id);
    }
    m_glTexture = 0;
    m_glWidth = m_glHeight = 0;
    m_dirty = true;
}

} // namespace Platform
