// Matrices against values worked out by hand: placement (translation,
// rotation, scale), the order of products, inverses, the camera's view and
// projections, and a world point taken to the screen and back.
#include "platform/math/Mat4.h"
#include "tests/support/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;
using TestSupport::Near;

namespace
{
const Vec3 RIGHT = Vec3::Right(), UP = Vec3::Up(), FORWARD = Vec3::Forward();

/// A point through a matrix without the perspective divide: x, y, z and w of the result.
struct Clip
{
    float x, y, z, w;
};
Clip Apply(const Mat4& m, Vec3 p)
{
    auto row = [&](int r) { return m.At(r, 0) * p.x + m.At(r, 1) * p.y + m.At(r, 2) * p.z + m.At(r, 3); };
    return {row(0), row(1), row(2), row(3)};
}
} // namespace

TEST(Mat4, TheDefaultIsTheIdentityStoredColumnByColumn)
{
    const Mat4 m;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(m.At(row, col), row == col ? 1.0f : 0.0f) << row << "," << col;
    Mat4 t = Mat4::TRS({7, 8, 9}, Quat::Identity(), Vec3::One());
    // GL's layout: the translation is the last column, elements 12..14.
    EXPECT_EQ(t.m[12], 7.0f);
    EXPECT_EQ(t.m[13], 8.0f);
    EXPECT_EQ(t.m[14], 9.0f);
    EXPECT_EQ(t.At(0, 3), 7.0f);
    t.At(3, 0) = 5.0f;
    EXPECT_EQ(t.m[3], 5.0f);
}

TEST(Mat4, TrsScalesThenRotatesThenMovesAPointAndLeavesDirectionsUnmoved)
{
    const struct
    {
        Vec3 t;
        Quat r;
        Vec3 s;
        Vec3 point, placed, direction;
    } cases[] = {
        {{0, 0, 0}, Quat::Identity(), {1, 1, 1}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
        {{10, -2, 5}, Quat::Identity(), {1, 1, 1}, {1, 2, 3}, {11, 0, 8}, {1, 2, 3}},
        {{0, 0, 0}, Quat::Identity(), {2, 3, 4}, {1, 1, 1}, {2, 3, 4}, {2, 3, 4}},
        {{0, 0, 0}, Quat::AngleAxis(90, UP), {1, 1, 1}, FORWARD, RIGHT, RIGHT},
        // Scale along the object's own x (2), then a quarter turn takes that x to back.
        {{1, 0, 0}, Quat::AngleAxis(90, UP), {2, 1, 1}, RIGHT, {1, 0, -2}, {0, 0, -2}},
        {{0, 4, 0}, Quat::AngleAxis(90, RIGHT), {1, 1, 3}, FORWARD, {0, 1, 0}, {0, -3, 0}},
    };
    for (const auto& c : cases)
    {
        const Mat4 m = Mat4::TRS(c.t, c.r, c.s);
        EXPECT_TRUE(Near(m.MultiplyPoint(c.point), c.placed)) << "point " << TestSupport::Text(c.point);
        EXPECT_TRUE(Near(m.MultiplyVector(c.point), c.direction))
            << "direction " << TestSupport::Text(c.point);
        EXPECT_TRUE(Near(m.MultiplyPoint(c.point), c.t + c.r * Vec3::Scale(c.s, c.point)));
    }
}

TEST(Mat4, AProductAppliesTheRightHandMatrixFirst)
{
    const Mat4 move = Mat4::TRS({5, 0, 0}, Quat::Identity(), Vec3::One());
    const Mat4 turn = Mat4::TRS({}, Quat::AngleAxis(90, UP), Vec3::One());
    const Mat4 grow = Mat4::TRS({}, Quat::Identity(), {2, 2, 2});
    // Turn, then move: forward becomes right, then 5 further right.
    EXPECT_TRUE(Near((move * turn).MultiplyPoint(FORWARD), {6, 0, 0}));
    // Move, then turn: (5, 0, 1) turned a quarter about up.
    EXPECT_TRUE(Near((turn * move).MultiplyPoint(FORWARD), {1, 0, -5}));
    const Mat4 all[] = {move, turn, grow, Mat4::TRS({1, 2, 3}, Quat::Euler(20, 30, 40), {1, 2, 0.5f})};
    for (const Mat4& a : all)
        for (const Mat4& b : all)
        {
            EXPECT_TRUE(
                Near((a * b).MultiplyPoint({1, -2, 3}), a.MultiplyPoint(b.MultiplyPoint({1, -2, 3}))));
            EXPECT_TRUE(Near(Mat4::Identity() * a, a));
            EXPECT_TRUE(Near(a * Mat4::Identity(), a));
        }
    EXPECT_TRUE(Near((move * grow) * turn, move * (grow * turn))) << "products group either way";
}

TEST(Mat4, TheInverseUndoesPlacementsAndProjections)
{
    const Mat4 cases[] = {
        Mat4::Identity(),
        Mat4::TRS({3, -4, 5}, Quat::Identity(), Vec3::One()),
        Mat4::TRS({}, Quat::AngleAxis(33, {1, 2, 3}), Vec3::One()),
        Mat4::TRS({1, 2, 3}, Quat::Euler(10, 200, -30), {2, 0.5f, 4}),
        Mat4::Perspective(60, 9.0f / 16.0f, 0.3f, 1000.0f),
        Mat4::Ortho(0, 720, 0, 1280, -1, 1),
        Mat4::View({0, 12, -9}, Quat::Euler(55, 0, 0)),
    };
    for (const Mat4& m : cases)
    {
        const Mat4 inverse = m.Inverse();
        EXPECT_TRUE(Near(m * inverse, Mat4::Identity(), 1e-3f));
        EXPECT_TRUE(Near(inverse * m, Mat4::Identity(), 1e-3f));
    }
    const Mat4 placed = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 200, -30), {2, 0.5f, 4});
    EXPECT_TRUE(Near(placed.Inverse().MultiplyPoint(placed.MultiplyPoint({4, 5, 6})), {4, 5, 6}, 1e-3f));
    EXPECT_TRUE(
        Near(Mat4::TRS({3, -4, 5}, Quat::Identity(), Vec3::One()).Inverse().MultiplyPoint({}), {-3, 4, -5}));
    // A flattened matrix has no inverse; the identity comes back rather than infinities.
    const Mat4 flat = Mat4::TRS({1, 2, 3}, Quat::Identity(), {1, 0, 1});
    EXPECT_TRUE(Near(flat.Inverse(), Mat4::Identity(), 0.0f));
}

TEST(Mat4, TheViewPutsTheCameraAtTheOriginLookingDownMinusZ)
{
    const struct
    {
        Vec3 eye;
        Quat rotation;
        Vec3 world, view;
    } cases[] = {
        {{0, 0, 0}, Quat::Identity(), {0, 0, 5}, {0, 0, -5}},
        {{0, 0, 0}, Quat::Identity(), {1, 2, 5}, {1, 2, -5}}, // right stays right, up stays up
        {{3, 4, 5}, Quat::Identity(), {3, 4, 5}, {0, 0, 0}},
        {{3, 4, 5}, Quat::Identity(), {3, 4, 15}, {0, 0, -10}},
        // A camera turned to look along +x: what lies ahead along x is in front of it,
        // and its right is the world's back.
        {{0, 0, 0}, Quat::AngleAxis(90, UP), {7, 0, 0}, {0, 0, -7}},
        {{0, 0, 0}, Quat::AngleAxis(90, UP), {0, 0, -2}, {2, 0, 0}},
        // Looking down at the field from above and behind, like the follow camera.
        {{0, 10, -10}, Quat::LookRotation({0, -1, 1}), {0, 0, 0}, {0, 0, -std::sqrt(200.0f)}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(Mat4::View(c.eye, c.rotation).MultiplyPoint(c.world), c.view))
            << "eye " << TestSupport::Text(c.eye) << " world " << TestSupport::Text(c.world);
}

TEST(Mat4, ThePerspectiveMapsTheNearAndFarPlanesAndTheFieldOfViewToTheClipCube)
{
    const float fov = 60.0f, aspect = 0.5f, zNear = 0.5f, zFar = 100.0f;
    const Mat4 p = Mat4::Perspective(fov, aspect, zNear, zFar);
    const float tanHalf = std::tan(fov * 0.5f * 3.14159265f / 180.0f);
    const struct
    {
        Vec3 eye, ndc;
    } cases[] = {
        {{0, 0, -zNear}, {0, 0, -1}},
        {{0, 0, -zFar}, {0, 0, 1}},
        {{0, tanHalf * 10, -10}, {0, 1, p.MultiplyPoint({0, 0, -10}).z}}, // the top edge of the view
        {{-tanHalf * aspect * 10, 0, -10}, {-1, 0, p.MultiplyPoint({0, 0, -10}).z}}, // the left edge
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(p.MultiplyPoint(c.eye), c.ndc, 1e-4f)) << TestSupport::Text(c.eye);
    EXPECT_NEAR(Apply(p, {1, 2, -7}).w, 7.0f, 1e-5f) << "w is the distance in front of the camera";
    EXPECT_LT(p.MultiplyPoint({0, 0, -1}).z, p.MultiplyPoint({0, 0, -2}).z) << "depth grows with distance";

    const Mat4 o = Mat4::Ortho(0, 720, 0, 1280, -1, 1);
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 0}), {-1, -1, 0}));
    EXPECT_TRUE(Near(o.MultiplyPoint({720, 1280, 0}), {1, 1, 0}));
    EXPECT_TRUE(Near(o.MultiplyPoint({360, 320, 1}), {0, -0.5f, -1}));
}

TEST(Mat4, AWorldPointTakenToTheScreenAndBackLandsWhereItStarted)
{
    // The follow camera's kind of placement, on a portrait screen.
    const float width = 720, height = 1280;
    const Vec3 eye{2, 14, -11};
    const Mat4 viewProjection = Mat4::Perspective(50, width / height, 0.3f, 1000.0f) *
                                Mat4::View(eye, Quat::LookRotation({0, -14, 11}));
    const Mat4 back = viewProjection.Inverse();
    const Vec3 points[] = {{2, 0, 0}, {-6, 0, 9}, {8, 1.5f, -3}, {0.25f, 0, 20}};
    for (const Vec3& world : points)
    {
        const Clip clip = Apply(viewProjection, world);
        ASSERT_GT(clip.w, 0.0f) << "in front of the camera";
        const Vec3 ndc{clip.x / clip.w, clip.y / clip.w, clip.z / clip.w};
        const Vec3 screen{(ndc.x * 0.5f + 0.5f) * width, (ndc.y * 0.5f + 0.5f) * height, clip.w};
        // From the pixel and the depth back to the world.
        const Vec3 again{screen.x / width * 2 - 1, screen.y / height * 2 - 1, ndc.z};
        EXPECT_TRUE(Near(back.MultiplyPoint(again), world, 2e-3f)) << TestSupport::Text(world);
        EXPECT_NEAR(clip.w, Vec3::Dot(world - eye, Vec3{0, -14, 11}.Normalized()), 1e-3f)
            << "the depth is the distance along the view";
    }
    // The point the camera looks at lands in the middle of the screen.
    const Clip centre = Apply(viewProjection, eye + Vec3{0, -14, 11});
    EXPECT_NEAR(centre.x / centre.w, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y / centre.w, 0.0f, 1e-5f);
    // Something to the camera's right lands right of the middle; something higher, above it.
    EXPECT_GT(Apply(viewProjection, {5, 0, 0}).x, 0.0f);
    EXPECT_GT(Apply(viewProjection, {2, 0, 6}).y, 0.0f);
}
