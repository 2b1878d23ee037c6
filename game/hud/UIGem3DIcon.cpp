#include "game/hud/UIGem3DIcon.h"

#include "platform/core/objects/Transform.h"
#include "platform/math/Quat.h"

#include <cmath>

using namespace Platform;

namespace Pellora
{

void UIGem3DIcon::Update()
{
    Transform& t = GetTransform();
    Vec3 forward = t.Forward();
    const Vec3 down = Vec3::Down();
    Vec3 axis = Vec3::Cross(forward, down);
    float cosAngle = Vec3::Dot(forward, down);
    if (axis.SqrLength() < 1e-12f)
    {
        if (cosAngle > 0.0f)
            return; // already pointing down
        // Pointing straight up: half a turn about the object's own right axis.
        t.SetRotation(Quat::AngleAxis(180.0f, t.Right()) * t.Rotation());
        return;
    }
    float degrees = std::atan2(axis.Length(), cosAngle) * 57.29578f;
    t.SetRotation(Quat::AngleAxis(degrees, axis) * t.Rotation());
}

} // namespace Pellora
