#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/meshes/Material.h"

#include <array>
#include <vector>

namespace Pellora
{

/// The line-drawing sample: keeps a list of 2D segments in screen pixels
/// (origin bottom-left) and draws them as thin white quads after the camera
/// has rendered.
class GLDrawTest : public Platform::Component
{
public:
    /// One segment, in screen pixels with the origin at the bottom left.
    struct DrawLineData
    {
        Platform::Vec2 start;
        Platform::Vec2 end;
        DrawLineData() = default;
        DrawLineData(Platform::Vec2 s, Platform::Vec2 e) : start(s), end(e) {}
    };

    /// Replaces line `no`, or appends a line when `no` is at or beyond the end. `no` must not be negative.
    void SetDrawLine(int no, Platform::Vec2 start, Platform::Vec2 end);
    /// The lines in drawing order.
    const std::vector<DrawLineData>& Lines() const { return m_drawLineData; }

    /// The quad of the segment p..q (normalised screen coordinates): p − d, p + d, q + d, q − d with d
    /// perpendicular to the segment and 1.5 pixels of a `screenWidth`-pixel screen long.
    static std::array<Platform::Vec3, 4> QuadVertices(Platform::Vec2 p, Platform::Vec2 q, int screenWidth);
    /// Emits that quad into the open quad batch.
    void DrawLine(Platform::Vec2 p, Platform::Vec2 q);

    /// Draws every line, white, over the rendered frame.
    void OnPostRender() override;

    static void Describe(Platform::TypeBuilder<GLDrawTest>& t);

private:
    Platform::Material m_mat;
    std::vector<DrawLineData> m_drawLineData;
};

} // namespace Pellora
