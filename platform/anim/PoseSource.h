#pragma once

namespace Platform
{

/// Something that poses part of a character from its animator's clock and
/// parameters (a clip). The animator system asks every source once per frame,
/// after the clocks have advanced and before the IK pass, so that the IK goals
/// read where this frame's pose put the limbs' targets.
class PoseSource
{
public:
    virtual ~PoseSource() = default;
    /// Poses the object for this frame; `deltaTime` is the frame's scaled time.
    virtual void ApplyPose(float deltaTime) = 0;
};

} // namespace Platform
