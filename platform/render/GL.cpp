/*
 * Offers immediate-mode drawing on top of the renderer's sprite batch. StartFrame resets the
 * shared state, Begin opens a primitive list, Vertex3 records points with their colours, and End
 * turns them into quads and submits them. The matrix calls and SetMaterial only change that state,
 * so they matter for what is recorded or ended afterwards.
 */
#include "platform/render/GL.h"

#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gpu/Renderer.h"
#include "platform/render/meshes/Material.h"

#include <cmath>
#include <vector>

namespace Platform
{

namespace
{
// The mode is -1 outside a Begin/End pair. Vertices and colors grow together, so an index is valid
// in both.
struct ImmediateState
{
    Mat4 matrix;
    std::vector<Mat4> stack;
    Rgba color = Rgba::White();
    Rgba materialColor = Rgba::White();
    int mode = -1;
    std::vector<Vec3> vertices;
    std::vector<Rgba> colors;
};

ImmediateState& S()
{
    static ImmediateState state;
    return state;
}

// Null when there is no engine or it has no render system; callers must check.
RenderSystem* System()
{
    return Engine::Exists() ? Engine::Current().FindSystem<RenderSystem>() : nullptr;
}

Rgba Multiply(Rgba a, Rgba b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
} // namespace

bool Material::SetPass(int pass) const
{
    if (pass != 0)
    {
        Log::Warning("Material: pass " + std::to_string(pass) +
                     " does not exist; these materials have pass 0 only");
        return false;
    }
    GL::SetMaterial(*this);
    return true;
}

void Material::Describe(TypeBuilder<Material>& t)
{
    t.Field("color", &Material::color);
}

// Copies just the colour, so the material need not outlive the call. Vertices already recorded
// keep their old tint.
void GL::SetMaterial(const Material& material)
{
    S().materialColor = material.color;
}

// Also discards pushes left unpopped and a Begin left open by earlier drawing.
void GL::StartFrame(const Mat4& cameraMatrix)
{
    ImmediateState& s = S();
    s.matrix = cameraMatrix;
    s.stack.clear();
    s.mode = -1;
    s.color = Rgba::White();
    s.materialColor = Rgba::White();
}

void GL::PushMatrix()
{
    S().stack.push_back(S().matrix);
}

void GL::PopMatrix()
{
    ImmediateState& s = S();
    if (s.stack.empty())
    {
        Log::Warning("GL.PopMatrix without a PushMatrix; the matrix is left as it is");
        return;
    }
    s.matrix = s.stack.back();
    s.stack.pop_back();
}

void GL::LoadOrtho()
{
    S().matrix = Mat4::Ortho(0, 1, 0, 1, -1, 1);
}

// Reads the viewport size now, so a later resize needs another call. Without a render system the
// range is 0 to 1, as in LoadOrtho.
void GL::LoadPixelMatrix()
{
    RenderSystem* system = System();
    float w = system ? static_cast<float>(system->ViewportWidth()) : 1.0f;
    float h = system ? static_cast<float>(system->ViewportHeight()) : 1.0f;
    S().matrix = Mat4::Ortho(0, w, 0, h, -1, 1);
}

void GL::LoadMatrix(const Mat4& matrix)
{
    S().matrix = matrix;
}

void GL::Begin(int mode)
{
    ImmediateState& s = S();
    if (s.mode >= 0)
        Log::Warning("GL.Begin inside another Begin; the earlier vertices are dropped (call End first)");
    if (mode != LINES && mode != TRIANGLES && mode != QUADS)
    {
        Log::Warning("GL.Begin: unknown mode " + std::to_string(mode) +
                     "; use GL::LINES, TRIANGLES or QUADS");
        // Leaves no list open, so the following Vertex3 and End calls do nothing.
        s.mode = -1;
        return;
    }
    s.mode = mode;
    s.vertices.clear();
    s.colors.clear();
}

void GL::Color(Rgba color)
{
    S().color = color;
}

void GL::Vertex3(float x, float y, float z)
{
    ImmediateState& s = S();
    if (s.mode < 0)
        return;
    s.vertices.push_back({x, y, z});
    // The tint is fixed per vertex here: colour (1, 0.5, 0) with material (0.5, 1, 1) stores (0.5,
    // 0.5, 0).
    s.colors.push_back(Multiply(s.color, s.materialColor));
}

void GL::End()
{
    ImmediateState& s = S();
    int mode = s.mode;
    // Closed before the early return, so an End that can't draw still ends the list.
    s.mode = -1;
    RenderSystem* system = System();
    Renderer* renderer = system ? system->AttachedRenderer() : nullptr;
    if (mode < 0 || !renderer || s.vertices.empty())
        return;
    SpriteBatch& batch = renderer->Sprites();
    // The matrix is read here, not at each vertex, so a change between Begin and End moves the
    // whole list.
    batch.Begin(s.matrix, system->ViewportWidth(), system->ViewportHeight());
    const std::vector<Vec3>& v = s.vertices;
    // Each primitive takes its first vertex's colour, and incomplete ones at the end are dropped:
    // six vertices in QUADS draw one quad.
    if (mode == QUADS)
        for (size_t i = 0; i + 3 < v.size(); i += 4)
        {
            const Vec3 quad[4] = {v[i], v[i + 1], v[i + 2], v[i + 3]};
            batch.DrawQuad(quad, s.colors[i]);
        }
    else if (mode == TRIANGLES)
        for (size_t i = 0; i + 2 < v.size(); i += 3)
        {
            // Repeating the last corner collapses the quad into a triangle.
            const Vec3 quad[4] = {v[i], v[i + 1], v[i + 2], v[i + 2]};
            batch.DrawQuad(quad, s.colors[i]);
        }
    else
    {
        // Lines as quads one pixel wide, measured in the matrix's clip space.
        float pixel = 2.0f / static_cast<float>(std::max(system->ViewportHeight(), 1));
        Mat4 inverse = s.matrix.Inverse();
        for (size_t i = 0; i + 1 < v.size(); i += 2)
        {
            Vec3 a = s.matrix.MultiplyPoint(v[i]), b = s.matrix.MultiplyPoint(v[i + 1]);
            // The line's direction turned by 90 degrees, for widening it to both sides.
            Vec3 d{b.y - a.y, a.x - b.x, 0};
            d = d.Normalized() * (pixel * 0.5f);
            // The corners go back through the inverse because the batch was begun with the same
            // matrix.
            const Vec3 quad[4] = {inverse.MultiplyPoint(a - d), inverse.MultiplyPoint(a + d),
                                  inverse.MultiplyPoint(b + d), inverse.MultiplyPoint(b - d)};
            batch.DrawQuad(quad, s.colors[i]);
        }
    }
    batch.End();
}

} // namespace Platform
