#pragma once

namespace Platform
{

/// The limbs an animator can pin to a goal during its IK pass.
enum class AvatarIKGoal
{
    LeftFoot = 0,
    RightFoot = 1,
    LeftHand = 2,
    RightHand = 3,
};

} // namespace Platform
