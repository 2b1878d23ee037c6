#pragma once

namespace Platform
{
struct ClipMotionFrame;
}

namespace Pellora
{

/// The mowers' rumble, an animation clip's motion ("MowerBob" in scene data):
/// the body shakes up and down and rolls a little, more the faster the mower
/// drives, and leans back under way. At rest the engine idles at a third of
/// the pace and height.
class MowerBob
{
public:
    /// Adds the motion to AnimationClip under its name.
    static void Register();
    /// Poses one frame.
    static void Move(Platform::ClipMotionFrame& frame);
};

} // namespace Pellora
