/*
 * Builds transform, projection and view matrices, then chains, applies and inverts them, all for
 * column vectors: in a * b, b acts first. Each function returns a new matrix and leaves its inputs
 * alone. View turns the world's +z forward into an eye space looking along -z, which both
 * projections expect, so the full chain is projection * view * transform.
 */
#include "platform/math/Mat4.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace Platform
{

// Scales, then rotates, then translates. Each of the first three columns is where a scaled unit
// axis lands after the rotation, so no matrix product is needed.
Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s)
{
    Vec3 cx = r * Vec3{s.x, 0, 0};
    Vec3 cy = r * Vec3{0, s.y, 0};
    Vec3 cz = r * Vec3{0, 0, s.z};
    Mat4 out;
    out.m[0] = cx.x, out.m[1] = cx.y, out.m[2] = cx.z, out.m[3] = 0;
    out.m[4] = cy.x, out.m[5] = cy.y, out.m[6] = cy.z, out.m[7] = 0;
    out.m[8] = cz.x, out.m[9] = cz.y, out.m[10] = cz.z, out.m[11] = 0;
    out.m[12] = t.x, out.m[13] = t.y, out.m[14] = t.z, out.m[15] = 1;
    return out;
}

// Maps depths -zNear and -zFar to -1 and 1 after the divide by w. With zNear 1 and zFar 3 the
// depth row is -2 and -3: z = -1 gives -1 / 1, z = -3 gives 3 / 3.
Mat4 Mat4::Perspective(float fovYDeg, float aspect, float zNear, float zFar)
{
    float f = 1.0f / std::tan(fovYDeg * Mathf::DEG2RAD * 0.5f);
    Mat4 out;
    // A new Mat4 is the identity; its 1 at (3, 3) would otherwise add to w, which must be exactly
    // -z.
    for (float& v : out.m)
        v = 0.0f;
    out.At(0, 0) = f / aspect;
    out.At(1, 1) = f;
    out.At(2, 2) = (zFar + zNear) / (zNear - zFar);
    out.At(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    out.At(3, 2) = -1.0f;
    return out;
}

// Maps the box to -1..1 on each axis without a perspective divide: with left 0 and right 800, x =
// 800 gives 2 - 1 = 1. The bottom row stays that of the identity, so w remains 1.
Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Mat4 out;
    out.At(0, 0) = 2.0f / (right - left);
    out.At(1, 1) = 2.0f / (top - bottom);
    out.At(2, 2) = -2.0f / (zFar - zNear);
    out.At(0, 3) = -(right + left) / (right - left);
    out.At(1, 3) = -(top + bottom) / (top - bottom);
    out.At(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return out;
}

Mat4 Mat4::View(Vec3 eye, Quat rot)
{
    // World looks along +z; GL's eye space looks along -z, so flip z after the inverse.
    Quat inv = rot.Inverse();
    Mat4 r = TRS(Vec3{}, inv, Vec3::One());
    // The inverse moves by -eye before it rotates, so the offset has to be rotated too. With no
    // rotation and the eye at z = -10, the world origin lands at z = 10, and at -10 after the
    // flip.
    Vec3 t = inv * (-eye);
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
    Mat4 flip;
    flip.At(2, 2) = -1.0f;
    return flip * r;
}

Mat4 Mat4::operator*(const Mat4& o) const
{
    Mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += At(r, k) * o.At(k, c);
            out.At(r, c) = sum;
        }
    return out;
}

// Treats p as having w = 1, so translation applies. The divide matters for projections; a w of 0
// has no finite point, and the undivided values come back.
Vec3 Mat4::MultiplyPoint(Vec3 p) const
{
    float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
    float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
    float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
    float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    if (w != 0.0f && w != 1.0f)
        return {x / w, y / w, z / w};
    return {x, y, z};
}

// Leaves out translation and the divide by w, as suits directions and offsets; scale still changes
// the length.
Vec3 Mat4::MultiplyVector(Vec3 v) const
{
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Mat4 Mat4::Inverse() const
{
    // Cofactor expansion; scene matrices are small in number, so clarity wins over speed.
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first four elements, reusing the cofactors already stored at 0, 4, 8 and
    // 12.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 out;
    // A singular matrix, such as a TRS with one scale of 0, yields the identity instead of
    // dividing by zero.
    if (det == 0.0f)
        return out;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i)
        out.m[i] = inv[i] * invDet;
    return out;
}

} // namespace Platform
