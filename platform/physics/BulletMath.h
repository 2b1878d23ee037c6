#pragma once
// Conversions between our math types and Bullet's (platform/physics internals only).
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/WorldShape.h"

#include <LinearMath/btTransform.h>

namespace Platform
{

inline btVector3 ToBt(Vec3 v)
{
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quat q)
{
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBt(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBt(const btQuaternion& q)
{
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(Vec3 position, Quat rotation)
{
    return btTransform(ToBt(rotation), ToBt(position));
}

/// The transform of a placed shape: its axes as the rotation, its centre as the origin.
inline btTransform ShapeTransform(const WorldShape& s)
{
    const Vec3* a = s.axis;
    btMatrix3x3 basis(a[0].x, a[1].x, a[2].x, a[0].y, a[1].y, a[2].y, a[0].z, a[1].z, a[2].z);
    return btTransform(basis, ToBt(s.center));
}

} // namespace Platform
