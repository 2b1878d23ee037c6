#pragma once
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace Platform
{

/// Column-major 4x4 matrix (m[col * 4 + row]), as GL expects it.
struct Mat4
{
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// View matrix of a camera at `eye` with rotation `rot` (looking along its +z).
    static Mat4 View(Vec3 eye, Quat rot);

    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 Inverse() const;
    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
};

} // namespace Platform
