// Rotations against values worked out by hand: which way each axis turns,
// the order of composition and of Euler angles, inverses, look rotations and
// interpolation. Every mower's heading and the camera go through these.
#include "platform/math/Quat.h"
#include "tests/support/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;
using TestSupport::Near;
using TestSupport::SameRotation;

namespace
{
// Checks quaternion rotations in two ways: by turning a vector and comparing where it lands
// through Near, or by comparing two quaternions through SameRotation. Most tests walk a local
// table of cases in one loop, and put the case's text or input into the failure message. The tests
// share nothing but the constants here, so they can run in any order. The later tests do lean on
// AngleAxis for their expected values, so a fault there shows up in nearly all of them; the first
// test pins it to plain vectors.
const Vec3 RIGHT = Vec3::Right(), UP = Vec3::Up(), FORWARD = Vec3::Forward();
// Sine and cosine of 45 degrees, about 0.7071. A quaternion holds the sine and cosine of half its
// angle, so these are the y and w of a 90 degree turn about up.
const float HALF = std::sqrt(0.5f);
} // namespace

TEST(Quat, EachAxisTurnsTheOtherAxesTheWayOfAPositiveAngle)
{
    // Quarter turns land exactly on an axis, so a wrong sign or a swapped axis shows at once. The
    // 45 degree row is worked out as (2 cos 45, 0, -2 sin 45), about (1.414, 0, -1.414), which is
    // still 2 long.
    const struct
    {
        Quat rotation;
        Vec3 in, out;
        const char* what;
    } cases[] = {
        {Quat::Identity(), {1, 2, 3}, {1, 2, 3}, "the identity leaves a vector alone"},
        {Quat::AngleAxis(90, UP), FORWARD, RIGHT, "a turn about up takes forward to right"},
        {Quat::AngleAxis(90, UP), RIGHT, -FORWARD, "and right to back"},
        {Quat::AngleAxis(90, RIGHT), FORWARD, -UP, "a turn about right tips forward down"},
        {Quat::AngleAxis(90, RIGHT), UP, FORWARD, "and up to forward"},
        {Quat::AngleAxis(90, FORWARD), RIGHT, UP, "a turn about forward takes right to up"},
        {Quat::AngleAxis(-90, UP), FORWARD, -RIGHT, "a negative angle turns the other way"},
        {Quat::AngleAxis(180, UP), {1, 2, 3}, {-1, 2, -3}, "a half turn"},
        {Quat::AngleAxis(360, UP), {1, 2, 3}, {1, 2, 3}, "a whole turn"},
        {Quat::AngleAxis(90, {0, 5, 0}), FORWARD, RIGHT, "the axis is normalised"},
        {Quat::AngleAxis(90, Vec3::Zero()), {1, 2, 3}, {1, 2, 3}, "no axis gives the identity"},
        {Quat::AngleAxis(120, {1, 1, 1}), RIGHT, UP, "a third of a turn about the diagonal cycles the axes"},
        {Quat::AngleAxis(45, UP), {2, 0, 0}, {std::sqrt(2.0f), 0, -std::sqrt(2.0f)}, "lengths are kept"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(c.rotation * c.in, c.out)) << c.what;
    // Turned vectors say nothing about how the components are stored. This fixes the order as x,
    // y, z, w, with the axis part in y and the cosine in w.
    EXPECT_TRUE(SameRotation(Quat::AngleAxis(90, UP), {0, HALF, 0, HALF}));
}

TEST(Quat, AProductTurnsByTheRightHandFactorFirst)
{
    const Quat aboutUp = Quat::AngleAxis(90, UP);
    const Quat aboutRight = Quat::AngleAxis(90, RIGHT);
    // The last two rows use slanted axes and mixed angles, where no component is zero by luck and
    // a wrong term in the product cannot cancel out.
    const struct
    {
        Quat a, b;
        Vec3 in;
    } cases[] = {
        {aboutUp, aboutRight, FORWARD},
        {aboutRight, aboutUp, FORWARD},
        {Quat::AngleAxis(30, {1, 2, 3}), Quat::AngleAxis(-75, {-2, 0, 1}), {0.5f, -1, 2}},
        {Quat::Euler(10, 20, 30), Quat::Euler(-40, 50, 60), {3, 1, -2}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near((c.a * c.b) * c.in, c.a * (c.b * c.in)));
    // The two orders differ: right first tips forward down (and up keeps it there),
    // up first turns it to the right (and right keeps it there).
    EXPECT_TRUE(Near((aboutUp * aboutRight) * FORWARD, -UP));
    EXPECT_TRUE(Near((aboutRight * aboutUp) * FORWARD, RIGHT));
    // Turns about one axis add up, 30 + 60 = 90, whichever comes first.
    EXPECT_TRUE(SameRotation(Quat::AngleAxis(30, UP) * Quat::AngleAxis(60, UP), Quat::AngleAxis(90, UP)));
    // The identity is tried on both sides because a quaternion product depends on the order of its
    // factors.
    EXPECT_TRUE(SameRotation(Quat::Identity() * aboutRight, aboutRight));
    EXPECT_TRUE(SameRotation(aboutRight * Quat::Identity(), aboutRight));
}

TEST(Quat, TheInverseTurnsBack)
{
    // The half turn about right is an edge case: its w is 0, so its inverse is its own negation
    // and stands for the same rotation.
    const Quat rotations[] = {Quat::AngleAxis(90, UP), Quat::AngleAxis(-33, {1, 2, 3}),
                              Quat::Euler(80, -170, 25), Quat::AngleAxis(180, RIGHT)};
    for (const Quat& q : rotations)
    {
        EXPECT_TRUE(SameRotation(q * q.Inverse(), Quat::Identity())) << TestSupport::Text(q);
        EXPECT_TRUE(SameRotation(q.Inverse() * q, Quat::Identity())) << TestSupport::Text(q);
        EXPECT_TRUE(Near(q.Inverse() * (q * Vec3{1, -2, 4}), {1, -2, 4})) << TestSupport::Text(q);
    }
    EXPECT_TRUE(SameRotation(Quat::AngleAxis(90, UP).Inverse(), Quat::AngleAxis(-90, UP)));
}

TEST(Quat, EulerAnglesTurnAboutZThenXThenYAndReadBack)
{
    // In the rows with two angles the order decides the result. For {90, 90, 0}, turning about y
    // first would take forward to right, where the x turn leaves it, instead of down.
    const struct
    {
        Vec3 degrees;
        Vec3 in, out;
    } cases[] = {
        {{0, 90, 0}, FORWARD, RIGHT},
        {{90, 0, 0}, FORWARD, -UP},
        {{0, 0, 90}, RIGHT, UP},
        // z first, then x: right goes up, and the x turn takes up to forward.
        {{90, 0, 90}, RIGHT, FORWARD},
        // x first, then y: forward tips down, and the y turn leaves down alone.
        {{90, 90, 0}, FORWARD, -UP},
        {{0, 90, 90}, RIGHT, UP},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(Quat::Euler(c.degrees) * c.in, c.out))
            << TestSupport::Text(c.degrees) << " turning " << TestSupport::Text(c.in);

    // Read back is compared number by number, so each triple must be the one form EulerAngles
    // gives: angles from 0 up to 360, and x outside 90 to 270. An x of 120, for example, is the
    // same rotation as x = 60 with 180 added to y and z.
    const Vec3 angles[] = {{30, 40, 50}, {10, 350, 200}, {300, 120, 5}, {0, 0, 0}, {45, 180, 270}};
    for (const Vec3& a : angles)
    {
        const Quat q = Quat::Euler(a);
        // The rightmost factor acts first, so this product spells out z, then x, then y.
        EXPECT_TRUE(SameRotation(q, Quat::AngleAxis(a.y, UP) * Quat::AngleAxis(a.x, RIGHT) *
                                        Quat::AngleAxis(a.z, FORWARD)))
            << TestSupport::Text(a);
        EXPECT_TRUE(Near(q.EulerAngles(), a, 1e-2f)) << "read back";
    }
    // Looking straight down the z turn folds into y: other angles, the same rotation.
    const Quat down = Quat::Euler(90, 30, 20);
    // At x = 90 the y and z turns share one line and only their difference counts: (90, 30, 20) is
    // the same rotation as (90, 10, 0). The angles are therefore turned back into a rotation
    // before comparing.
    EXPECT_TRUE(SameRotation(Quat::Euler(down.EulerAngles()), down, 1e-3f))
        << TestSupport::Text(down.EulerAngles());
}

TEST(Quat, ALookRotationPointsForwardAlongTheDirectionWithUpKeptUp)
{
    const struct
    {
        Vec3 forward, up;
        Quat expected;
    } cases[] = {
        {FORWARD, UP, Quat::Identity()},
        {RIGHT, UP, Quat::AngleAxis(90, UP)},
        {-FORWARD, UP, Quat::AngleAxis(180, UP)},
        {{-3, 0, 0}, UP, Quat::AngleAxis(-90, UP)}, // the length does not matter
        {{1, 0, 1}, UP, Quat::AngleAxis(45, UP)},
        {{0, -1, 1}, UP, Quat::AngleAxis(45, RIGHT)}, // looking down at 45 degrees
        {FORWARD, RIGHT, Quat::AngleAxis(-90, FORWARD)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameRotation(Quat::LookRotation(c.forward, c.up), c.expected))
            << TestSupport::Text(c.forward) << " up " << TestSupport::Text(c.up);

    // The vertical directions are parallel to up, so a cross product of the two is zero and gives
    // no right axis; the last entry is very nearly so. A usable rotation must come out all the
    // same.
    const Vec3 directions[] = {{0.3f, 0.2f, -0.9f}, {-5, 1, 2}, {0, 1, 0}, {0, -1, 0}, {0, -2, 0.001f}};
    for (const Vec3& f : directions)
    {
        const Quat q = Quat::LookRotation(f);
        EXPECT_NEAR(std::sqrt(Quat::Dot(q, q)), 1.0f, 1e-5f) << "a unit rotation";
        EXPECT_TRUE(Near(q * FORWARD, f.Normalized())) << TestSupport::Text(f);
        // For a vertical direction the turned up lies level and the dot product is 0, so the small
        // negative bound only allows for rounding.
        EXPECT_GE(Vec3::Dot(q * UP, UP), -1e-5f) << "up is never turned below the horizon";
        EXPECT_NEAR(Vec3::Dot(q * RIGHT, UP), 0.0f, 1e-4f) << "no roll: right stays level";
    }
    EXPECT_EQ(Quat::LookRotation(Vec3::Zero()), Quat::Identity());
}

TEST(Quat, SlerpRunsAlongTheShorterArcAtAnEvenPace)
{
    const Quat a = Quat::Identity();
    const Quat b = Quat::AngleAxis(90, UP);
    // The angle grows in step with t: a quarter of 90 is 22.5. Blending the components and
    // normalising would give about 21.6 there.
    const struct
    {
        float t;
        Quat expected;
    } cases[] = {
        {0.0f, a},  {0.25f, Quat::AngleAxis(22.5f, UP)}, {0.5f, Quat::AngleAxis(45, UP)}, {1.0f, b},
        {-1.0f, a}, // clamped
        {2.0f, b},
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, c.t), c.expected)) << c.t;
        // Negating b makes its dot product with a negative. Unless one end is flipped, the path
        // would run 270 degrees the other way round.
        EXPECT_TRUE(SameRotation(Quat::Slerp(a, {-b.x, -b.y, -b.z, -b.w}, c.t), c.expected))
            << "-b is the same rotation as b, so the same arc, at " << c.t;
    }
    // 170 degrees one way is 190 the other: the midpoint lies on the 170 degree arc.
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, Quat::AngleAxis(170, UP), 0.5f), Quat::AngleAxis(85, UP)));
    // With equal ends the angle between them is 0, and the usual slerp formula would divide by its
    // sine.
    EXPECT_TRUE(SameRotation(Quat::Slerp(b, b, 0.3f), b)) << "equal ends";
}

TEST(Quat, TheAngleBetweenRotationsIsInDegreesAndIgnoresTheSign)
{
    const Quat q = Quat::AngleAxis(90, UP);
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), q), 90.0f, 1e-3f);
    EXPECT_NEAR(Quat::Angle(Quat::AngleAxis(10, RIGHT), Quat::AngleAxis(70, RIGHT)), 60.0f, 1e-3f);
    // The dot product of q and -q is -1. Taken with its sign, twice the arc cosine would be 360
    // degrees rather than 0.
    EXPECT_NEAR(Quat::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f);
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::AngleAxis(180, FORWARD)), 180.0f, 1e-2f);
}

TEST(Quat, NormalizingScalesToUnitLengthAndANullQuaternionBecomesTheIdentity)
{
    // The length is the square root of 8, about 2.828, and 2 / 2.828 is 0.7071.
    EXPECT_TRUE(SameRotation(Quat{0, 2, 0, 2}.Normalized(), {0, HALF, 0, HALF}));
    // Dividing by a length of zero would give NaN, so this input needs a result of its own.
    EXPECT_EQ(Quat(0, 0, 0, 0).Normalized(), Quat::Identity());
}
