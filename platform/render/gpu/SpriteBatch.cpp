/*
 * Turns rectangles, free quads and laid-out glyphs into one vertex list and one index list, which
 * a flush uploads and draws. Every draw method ends in PushQuad, which also keeps a list of
 * segments: runs of indices sharing a texture and a clip, each of which becomes one draw call.
 * Begin stores the matrix, viewport and depth choice; the quads reach the GPU in End, or earlier
 * when the vertex list is full. Initialize has to succeed before the first flush, since it creates
 * the program, vertex array and buffers used there.
 */
#include "platform/render/gpu/SpriteBatch.h"

#include "platform/core/runtime/Log.h"
#include "platform/render/Font.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Texture.h"
#include "platform/render/gpu/GlApi.h"
#include "platform/render/gpu/SceneShaders.h"

#include <cmath>
#include <cstddef>

namespace Platform
{

namespace
{
// 32-bit indices; a flush every so many quads keeps the buffers a sensible size.
constexpr size_t MAX_QUADS_PER_FLUSH = 16384;
// The mode travels with each vertex instead of being a uniform, so a change of mode alone does not
// split a draw call.
constexpr float MODE_IMAGE = 0.0f;
constexpr float MODE_GLYPH = 1.0f;
constexpr float MODE_GLYPH_OUTLINED = 2.0f;
constexpr float MODE_GLYPH_WIDE_OUTLINE = 3.0f;
} // namespace

SpriteBatch::SpriteBatch() = default;

SpriteBatch::~SpriteBatch()
{
    // Zero means the object was never created, for example because the program failed to build or
    // no plain-colour quad was drawn.
    if (m_vao)
        glDeleteVertexArrays(1, &m_vao);
    if (m_vbo)
        glDeleteBuffers(1, &m_vbo);
    if (m_ibo)
        glDeleteBuffers(1, &m_ibo);
    if (m_white)
        glDeleteTextures(1, &m_white);
}

bool SpriteBatch::Initialize(std::string* error)
{
    if (!m_program.Build("sprite shader", SceneShaders::SPRITE_VERTEX, SceneShaders::SPRITE_FRAGMENT, error))
        return false;
    m_matrixLoc = m_program.Uniform("uMatrix");
    m_textureLoc = m_program.Uniform("uTexture");
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);
    glBindVertexArray(m_vao);
    // glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at the time of
    // the call, so m_vbo must be bound before the attributes are set up.
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // A vertex is ten floats, 40 bytes: position at byte 0, uv at 12, colour at 20 and mode at 36.
    // A change to Vertex needs matching attribute calls here.
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, mode)));
    // The index buffer binding is part of the vertex array's state, so it is made while m_vao is
    // still bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glBindVertexArray(0);
    return true;
}

unsigned int SpriteBatch::WhiteTexture()
{
    // Created on first use and kept until the destructor. With a single texel, all uv values read
    // the same white, so plain-colour quads can take the same path as textured ones.
    if (!m_white)
    {
        const unsigned char white[4] = {255, 255, 255, 255};
        glGenTextures(1, &m_white);
        glBindTexture(GL_TEXTURE_2D, m_white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // The default minification filter expects mipmaps. This texture has only level 0 and would
        // be incomplete without a filter that ignores them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return m_white;
}

void SpriteBatch::Begin(const Mat4& matrix, int viewportWidth, int viewportHeight, bool depthTest)
{
    // A batch that is still open is drawn first, while its own matrix, viewport and depth setting
    // are still in place.
    if (m_begun)
        End();
    m_matrix = matrix;
    m_viewportWidth = viewportWidth;
    m_viewportHeight = viewportHeight;
    m_depthTest = depthTest;
    m_clip.reset();
    m_begun = true;
}

void SpriteBatch::End()
{
    if (!m_begun)
        return;
    Flush();
    m_begun = false;
}

void SpriteBatch::SetClip(std::optional<RectF> clip)
{
    // Nothing is flushed here. Quads already collected keep the clip stored in their segment, and
    // the next quad starts a new segment if the clip differs.
    m_clip = clip;
}

void SpriteBatch::PushQuad(const Vec3 p[4], const float uv[4][2], Rgba c, unsigned int texture, float mode)
{
    if (!m_begun)
    {
        Log::Error("SpriteBatch: a quad was drawn outside Begin/End; call Begin first");
        return;
    }
    // The flush comes before `first` and `base` are taken, because it empties the lists and both
    // must then start at 0. The batch stays open, so a long one simply continues with the same
    // matrix and clip.
    if (m_vertices.size() / 4 >= MAX_QUADS_PER_FLUSH)
        Flush();
    size_t first = m_indices.size();
    // Only the last segment is compared, so textures A, A, B, A give three segments, not two.
    // Merging the outer ones would change the order in which overlapping quads blend.
    if (m_segments.empty() || m_segments.back().texture != texture || m_segments.back().clip != m_clip)
        m_segments.push_back({texture, first, 0, m_clip});
    auto base = static_cast<uint32_t>(m_vertices.size());
    for (int i = 0; i < 4; ++i)
        m_vertices.push_back({p[i].x, p[i].y, p[i].z, uv[i][0], uv[i][1], c.r, c.g, c.b, c.a, mode});
    // Two triangles share the diagonal from corner 0 to corner 2. For the third quad in the list,
    // base is 8 and the indices are 8, 9, 10, 8, 10, 11.
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
        m_indices.push_back(base + k);
    m_segments.back().indexCount += 6;
    ++RenderStats::Instance().uiQuads;
}

void SpriteBatch::DrawQuad(const Vec3 corners[4], Rgba color, Texture* texture, RectF uv)
{
    const float uvs[4][2] = {
        {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
    PushQuad(corners, uvs, color, texture ? texture->GlId() : WhiteTexture(), MODE_IMAGE);
}

void SpriteBatch::DrawRect(RectF r, Rgba color, Texture* texture, RectF uv)
{
    const Vec3 p[4] = {
        {r.x, r.y, 0}, {r.x + r.width, r.y, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x, r.y + r.height, 0}};
    DrawQuad(p, color, texture, uv);
}

void SpriteBatch::PushGlyphs(Font& font, const std::vector<PlacedGlyph>& glyphs, Rgba color,
                             const Mat4* model, float mode)
{
    if (glyphs.empty())
        return;
    unsigned int texture = font.GlTexture();
    // Glyph positions in the atlas are in texels, and these factors bring them to 0..1: with an
    // atlas 512 wide, atlasX 128 becomes u 0.25.
    float iw = 1.0f / static_cast<float>(font.AtlasWidth());
    float ih = 1.0f / static_cast<float>(font.AtlasHeight());
    for (const PlacedGlyph& g : glyphs)
    {
        Vec3 p[4] = {{g.x0, g.y0, 0}, {g.x1, g.y0, 0}, {g.x1, g.y1, 0}, {g.x0, g.y1, 0}};
        if (model)
            for (Vec3& corner : p) // layout space is y down; the text's own plane is y up
                corner = model->MultiplyPoint({corner.x, -corner.y, 0});
        float u0 = static_cast<float>(g.atlasX) * iw, v0 = static_cast<float>(g.atlasY) * ih;
        float u1 = static_cast<float>(g.atlasX + g.atlasW) * iw,
              v1 = static_cast<float>(g.atlasY + g.atlasH) * ih;
        const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        PushQuad(p, uv, color, texture, mode);
    }
}

void SpriteBatch::DrawText(Font& font, std::string_view text, const TextStyle& style, RectF box, Rgba color,
                           bool outline)
{
    // Without a model matrix the corners stay as the layout placed them, in y-down units of the
    // box.
    PushGlyphs(font, TextLayout::Layout(font, text, style, box), color, nullptr,
               outline ? MODE_GLYPH_WIDE_OUTLINE : MODE_GLYPH);
}

void SpriteBatch::DrawWorldText(Font& font, std::string_view text, const TextStyle& style, const Mat4& model,
                                Rgba color, bool outline)
{
    // An empty box at the origin: the anchor decides which point of the block sits there.
    PushGlyphs(font, TextLayout::Layout(font, text, style, RectF{}), color, &model,
               outline ? MODE_GLYPH_OUTLINED : MODE_GLYPH);
}

void SpriteBatch::Flush()
{
    if (m_indices.empty())
    {
        m_segments.clear();
        return;
    }
    m_program.Use();
    glUniformMatrix4fv(m_matrixLoc, 1, GL_FALSE, m_matrix.m);
    // The sampler reads texture unit 0, so that unit is made active before the loop binds the
    // segments' textures.
    glUniform1i(m_textureLoc, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)),
                 m_vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indices.size() * sizeof(uint32_t)),
                 m_indices.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of ONE so that an opaque target stays opaque: 0.5 drawn over
    // 1 gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Winding is not fixed here: a y-down matrix mirrors the quads, and world text can be seen
    // from behind.
    glDisable(GL_CULL_FACE);
    if (m_depthTest)
    {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }
    else
        glDisable(GL_DEPTH_TEST);
    // Quads may be tested against depth but never write it, so the overlapping boxes of
    // neighbouring glyphs cannot cut into each other.
    glDepthMask(GL_FALSE);
    for (const Segment& s : m_segments)
    {
        if (s.clip)
        {
            // Scissor boxes count from the bottom-left corner.
            glEnable(GL_SCISSOR_TEST);
            auto x = static_cast<GLint>(std::floor(s.clip->x));
            // In a viewport 600 high, a clip with y 100 and height 50 ends at 150, so its scissor
            // box starts at 600 - 150 = 450. Sizes are held at 0 or more because glScissor rejects
            // negative ones; a zero size lets nothing through.
            auto y = static_cast<GLint>(std::floor(static_cast<float>(m_viewportHeight) - s.clip->YMax()));
            glScissor(x, y, static_cast<GLsizei>(std::ceil(std::max(s.clip->width, 0.0f))),
                      static_cast<GLsizei>(std::ceil(std::max(s.clip->height, 0.0f))));
        }
        else
            glDisable(GL_SCISSOR_TEST);
        glBindTexture(GL_TEXTURE_2D, s.texture);
        // With an index buffer bound, the last argument is a byte offset into it: firstIndex 6
        // means byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(s.firstIndex * sizeof(uint32_t)));
        ++m_drawCalls;
        ++RenderStats::Instance().drawCalls;
    }
    // Scissor and depth mask also affect glClear, so both are put back for whoever draws next.
    // Blending, culling and the depth test stay as set above.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    m_vertices.clear();
    m_indices.clear();
    m_segments.clear();
}

} // namespace Platform
