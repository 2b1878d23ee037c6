#pragma once
// Comparisons of vectors, rotations and matrices within a tolerance, as
// assertion results so that a failure names the caller's line and both values.
#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace TestSupport
{

/// "(x, y, z)", for failure messages.
inline std::string Text(Platform::Vec3 v)
{
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}

/// "(x, y, z, w)", for failure messages.
inline std::string Text(Platform::Quat q)
{
    std::ostringstream s;
    s << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
    return s.str();
}

/// Every component of `a` within `eps` of `b`'s.
inline ::testing::AssertionResult Near(Platform::Vec3 a, Platform::Vec3 b, float eps = 1e-4f)
{
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Text(a) << " is not within " << eps << " of " << Text(b);
}

/// `a` and `b` turn every vector alike: equal components, or all of opposite sign (q and -q).
inline ::testing::AssertionResult SameRotation(Platform::Quat a, Platform::Quat b, float eps = 1e-4f)
{
    auto within = [eps](Platform::Quat p, Platform::Quat q)
    {
        return std::fabs(p.x - q.x) <= eps && std::fabs(p.y - q.y) <= eps && std::fabs(p.z - q.z) <= eps &&
               std::fabs(p.w - q.w) <= eps;
    };
    if (within(a, b) || within(a, {-b.x, -b.y, -b.z, -b.w}))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Text(a) << " is not the rotation " << Text(b);
}

/// Every element of `a` within `eps` of `b`'s.
inline ::testing::AssertionResult Near(const Platform::Mat4& a, const Platform::Mat4& b, float eps = 1e-4f)
{
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            if (std::fabs(a.At(row, col) - b.At(row, col)) > eps)
                return ::testing::AssertionFailure()
                       << "row " << row << ", column " << col << ": " << a.At(row, col) << " is not within "
                       << eps << " of " << b.At(row, col);
    return ::testing::AssertionSuccess();
}

} // namespace TestSupport
