#pragma once
#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec3.h"

namespace Platform
{

struct Material;

/// Immediate drawing after the cameras have rendered (OnPostRender): vertices
/// between Begin and End, through the current matrix. The matrix starts as
/// the last camera's view and projection; LoadOrtho switches to 0..1 on both
/// screen axes (origin bottom-left). Without a renderer (headless) the calls
/// do nothing. Always call a matching End() for each Begin(), and PopMatrix()
/// for each PushMatrix().
class GL
{
public:
    static constexpr int LINES = 1;
    static constexpr int TRIANGLES = 4;
    static constexpr int QUADS = 7;

    static void PushMatrix();
    static void PopMatrix();
    /// Orthographic projection with 0..1 on both axes.
    static void LoadOrtho();
    /// Orthographic projection in screen pixels, origin bottom-left.
    static void LoadPixelMatrix();
    static void LoadMatrix(const Mat4& matrix);
    static void Begin(int mode);
    static void Color(Rgba color);
    static void Vertex3(float x, float y, float z);
    static void Vertex(Vec3 v) { Vertex3(v.x, v.y, v.z); }
    /// Draws what was given since Begin.
    static void End();

    /// The render system starts each frame's drawing with the last camera's matrix.
    static void StartFrame(const Mat4& cameraMatrix);

private:
    friend struct Material;
    static void SetMaterial(const Material& material);
};

} // namespace Platform
