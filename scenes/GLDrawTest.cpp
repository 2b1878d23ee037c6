#include "scenes/GLDrawTest.h"

#include "platform/core/Log.h"
#include "platform/core/Screen.h"

using namespace Platform;

namespace Pellora
{

void GLDrawTest::SetDrawLine(int no, Vec2 start, Vec2 end)
{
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
    Vec2 d = Vec2(q.y - p.y, p.x - q.x).Normalized() * half;
    return {Vec3(p.x - d.x, p.y - d.y, 0.0f), Vec3(p.x + d.x, p.y + d.y, 0.0f),
            Vec3(q.x + d.x, q.y + d.y, 0.0f), Vec3(q.x - d.x, q.y - d.y, 0.0f)};
}

void GLDrawTest::DrawLine(Vec2 p, Vec2 q)
{
    (void)QuadVertices(p, q, Screen::Width());
}

void GLDrawTest::OnPostRender()
{
}

void GLDrawTest::Describe(TypeBuilder<GLDrawTest>& t)
{
    (void)t;
}

} // namespace Pellora
