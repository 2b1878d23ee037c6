#pragma once
#include "platform/math/Mat4.h"
#include "platform/math/RectF.h"
#include "platform/math/Rgba.h"
#include "platform/render/TextLayout.h"
#include "platform/render/gpu/ShaderProgram.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

class Font;
class Texture;

/// Collects textured, coloured quads and draws them with as few calls as the
/// texture changes allow. Serves the UI (pixel coordinates, y down), world text
/// (through a model matrix) and the line drawing of the developer scenes.
/// Needs a current GL context between Initialize and the destructor.
class SpriteBatch
{
public:
    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    bool Initialize(std::string* error);
    /// Starts a batch drawn through `matrix` (for the UI: Mat4::Ortho(0, w, h, 0, -1, 1)).
    /// With `depthTest`, quads are tested against the scene's depth (world text).
    void Begin(const Mat4& matrix, int viewportWidth, int viewportHeight, bool depthTest = false);
    /// Draws everything collected since Begin.
    void End();

    /// A rectangle (y down in the batch's space); no texture means a plain colour.
    void DrawRect(RectF rect, Rgba color, Texture* texture = nullptr, RectF uv = {0, 0, 1, 1});
    /// Four corners in order top-left, top-right, bottom-right, bottom-left.
    void DrawQuad(const Vec3 corners[4], Rgba color, Texture* texture = nullptr, RectF uv = {0, 0, 1, 1});
    /// Text set inside `box` (y down). With `outline` the glyphs get a dark rim about
    /// 7 % of the font size wide.
    void DrawText(Font& font, std::string_view text, const TextStyle& style, RectF box, Rgba color,
                  bool outline = false);
    /// Text in the x-y plane of `model` (y up), centred on the box's anchor; units are world units.
    /// With `outline` the glyphs get a dark rim.
    void DrawWorldText(Font& font, std::string_view text, const TextStyle& style, const Mat4& model,
                       Rgba color, bool outline = false);
    /// Clips what follows to a rectangle in viewport pixels (y down); nullopt ends the clip.
    void SetClip(std::optional<RectF> clip);

    /// Draw calls issued since the batch was created.
    int DrawCalls() const { return m_drawCalls; }

private:
    struct Vertex
    {
        float x, y, z, u, v, r, g, b, a, mode;
    };
    struct Segment
    {
        unsigned int texture;
        size_t firstIndex;
        size_t indexCount;
        std::optional<RectF> clip;
    };
    void PushQuad(const Vec3 p[4], const float uv[4][2], Rgba color, unsigned int texture, float mode);
    void PushGlyphs(Font& font, const std::vector<PlacedGlyph>& glyphs, Rgba color, const Mat4* model,
                    float mode);
    void Flush();
    unsigned int WhiteTexture();

    ShaderProgram m_program;
    int m_matrixLoc = -1;
    int m_textureLoc = -1;
    unsigned int m_vao = 0, m_vbo = 0, m_ibo = 0, m_white = 0;
    std::vector<Vertex> m_vertices;
    std::vector<uint32_t> m_indices;
    std::vector<Segment> m_segments;
    std::optional<RectF> m_clip;
    Mat4 m_matrix;
    int m_viewportWidth = 0, m_viewportHeight = 0;
    bool m_depthTest = false;
    bool m_begun = false;
    int m_drawCalls = 0;
};

} // namespace Platform
