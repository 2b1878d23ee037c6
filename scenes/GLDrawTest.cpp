/*
 * Stores line segments in pixels and draws them as quads in OnPostRender. There each end is
 * divided by the screen size, because LoadOrtho and QuadVertices work in 0 to 1 coordinates.
 */
#include "scenes/GLDrawTest.h"

#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/Screen.h"
#include "platform/render/GL.h"

using namespace Platform;

namespace Pellora
{

void GLDrawTest::SetDrawLine(int no, Vec2 start, Vec2 end)
{
    // Must come before the cast to size_t below, where -1 would turn into a huge number and append
    // a line.
    if (no < 0)
    {
        Log::Error("GLDrawTest.SetDrawLine: line number " + std::to_string(no) +
                   " is negative; nothing changed");
        return;
    }
    if (static_cast<size_t>(no) >= m_drawLineData.size())
    {
        m_drawLineData.emplace_back(start, end);
        return;
    }
    m_drawLineData[no].start = start;
    m_drawLineData[no].end = end;
}

std::array<Vec3, 4> GLDrawTest::QuadVertices(Vec2 p, Vec2 q, int screenWidth)
{
    // Three pixels wide in all: half of it on each side of the segment.
    float half = (1.0f / static_cast<float>(screenWidth)) * 3.0f * 0.5f;
    // For a vertical segment at x = 0.5 on a 1000-pixel-wide screen, d is (±0.0015, 0), so the
    // quad spans x 0.4985 to 0.5015, three pixels.
    Vec2 d = Vec2(q.y - p.y, p.x - q.x).Normalized() * half;
    return {Vec3(p.x - d.x, p.y - d.y, 0.0f), Vec3(p.x + d.x, p.y + d.y, 0.0f),
            Vec3(q.x + d.x, q.y + d.y, 0.0f), Vec3(q.x - d.x, q.y - d.y, 0.0f)};
}

void GLDrawTest::DrawLine(Vec2 p, Vec2 q)
{
    for (const Vec3& v : QuadVertices(p, q, Screen::Width()))
        GL::Vertex(v);
}

void GLDrawTest::OnPostRender()
{
    GL::PushMatrix();
    m_mat.SetPass(0);
    GL::LoadOrtho();
    if (!m_drawLineData.empty())
    {
        Vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
        GL::Begin(GL::QUADS);
        GL::Color(Rgba::White());
        for (const DrawLineData& line : m_drawLineData)
            DrawLine(Vec2(line.start.x / screen.x, line.start.y / screen.y),
                     Vec2(line.end.x / screen.x, line.end.y / screen.y));
        GL::End();
    }
    // Balances the push above, so the ortho matrix does not stay in place for later drawing.
    GL::PopMatrix();
}

void GLDrawTest::Describe(TypeBuilder<GLDrawTest>& t)
{
    t.Field("m_mat", &GLDrawTest::m_mat);
}

} // namespace Pellora
