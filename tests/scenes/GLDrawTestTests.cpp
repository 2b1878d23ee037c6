/*
 * Checks a component that keeps a numbered list of line segments and turns a segment into a thin
 * quad. The list is tested on a component in a running engine, the geometry through a static
 * function that needs no object. Coordinates are fractions of the screen, so a pixel is 1 / width.
 */
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Log.h"
#include "scenes/GLDrawTest.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace Platform;
using Pellora::GLDrawTest;

namespace
{
class LineDrawing : public ::testing::Test
{
protected:
    // Makes a new object on every call, so a test calls it once and keeps the reference.
    GLDrawTest& Lines() { return GameObject::Create("Lines").AddComponent<GLDrawTest>(); }
    TestSupport::TestEngine engine;
};
} // namespace

TEST_F(LineDrawing, SetDrawLineAppendsBeyondTheEndAndReplacesWithin)
{
    GLDrawTest& lines = Lines();
    lines.SetDrawLine(5, {1, 2}, {3, 4});
    ASSERT_EQ(lines.Lines().size(), 1u) << "a number beyond the end appends as the next line";
    lines.SetDrawLine(0, {10, 20}, {30, 40});
    ASSERT_EQ(lines.Lines().size(), 1u);
    EXPECT_EQ(lines.Lines()[0].start, Vec2(10, 20));
    EXPECT_EQ(lines.Lines()[0].end, Vec2(30, 40));
    // Number 1 equals the current size, the smallest number that still appends.
    lines.SetDrawLine(1, {5, 5}, {6, 6});
    lines.SetDrawLine(0, {7, 7}, {8, 8});
    ASSERT_EQ(lines.Lines().size(), 2u);
    EXPECT_EQ(lines.Lines()[0].start, Vec2(7, 7));
    EXPECT_EQ(lines.Lines()[1].end, Vec2(6, 6));
}

TEST_F(LineDrawing, ANegativeLineNumberIsRefusedWithAMessage)
{
    GLDrawTest& lines = Lines();
    LogCapture log;
    lines.SetDrawLine(-1, {1, 2}, {3, 4});
    EXPECT_TRUE(lines.Lines().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "negative"), 1);
}

TEST_F(LineDrawing, TheQuadIsThreePixelsWideAcrossTheSegment)
{
    const int width = 1000;
    struct Case
    {
        Vec2 p, q;
    };
    for (Case c : {Case{{0.1f, 0.1f}, {0.5f, 0.1f}}, Case{{0.2f, 0.9f}, {0.2f, 0.3f}}, Case{{0, 0}, {1, 1}}})
    {
        auto v = GLDrawTest::QuadVertices(c.p, c.q, width);
        for (const Vec3& corner : v)
            EXPECT_EQ(corner.z, 0.0f);
        Vec2 across(v[1].x - v[0].x, v[1].y - v[0].y);
        // At width 1000 the quad is 0.003 across: the first segment, level at y 0.1, has its
        // corners at 0.0985 and 0.1015.
        EXPECT_NEAR(across.Length(), 3.0f / width, 1e-6f);
        EXPECT_NEAR(Vec2::Dot(across, c.q - c.p), 0.0f, 1e-6f) << "the width runs across the segment";
        EXPECT_NEAR((v[0].x + v[1].x) * 0.5f, c.p.x, 1e-6f) << "centred on p";
        EXPECT_NEAR((v[2].y + v[3].y) * 0.5f, c.q.y, 1e-6f) << "centred on q";
        EXPECT_NEAR(v[2].x - v[3].x, across.x, 1e-6f) << "q + d, then q - d: the corners go round";
    }
    // A segment without length has no direction to take the width from. Equal corners also rule
    // out NaN, which never compares equal.
    auto flat = GLDrawTest::QuadVertices({0.3f, 0.3f}, {0.3f, 0.3f}, width);
    EXPECT_EQ(flat[0].x, flat[1].x) << "a zero-length segment gives a degenerate quad";
    EXPECT_EQ(flat[0].y, flat[1].y);
}
