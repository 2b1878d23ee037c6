#pragma once
#include "platform/input/ScriptedFrame.h"
#include "platform/math/Vec2.h"

#include <vector>

namespace Platform
{

/// Builds finger and mouse gestures as frame sequences for ScriptedInput.
/// Positions are platform pixels (origin bottom-left, y upwards), as touches report them.
class Gesture
{
public:
    /// One finger that touches down at `from`, moves at constant speed and lifts at
    /// `to` in frame `frames` − 1 (at least 2 frames), after resting there for
    /// `holdFrames` extra frames.
    static std::vector<ScriptedFrame> Swipe(Vec2 from, Vec2 to, int frames, int holdFrames = 0,
                                            int fingerId = 0);
    /// A quick stroke released while still moving; 5 frames is the shortest the
    /// input manager accepts as a flick.
    static std::vector<ScriptedFrame> Flick(Vec2 from, Vec2 to, int frames = 5, int fingerId = 0);
    /// Two fingers placed symmetrically about `centre` along `direction`, whose
    /// distance goes from `startDistance` (frame 0, both touch down) to
    /// `endDistance` (frame `frames` − 1, at least 2 frames); one more frame lifts
    /// both at the end distance.
    static std::vector<ScriptedFrame> Pinch(Vec2 centre, float startDistance, float endDistance, int frames,
                                            Vec2 direction = {1.0f, 0.0f}, int fingerA = 0, int fingerB = 1);
    /// The left (or another) mouse button pressed at `from`, dragged, and released
    /// at `to` in the last of `frames` frames (at least 2).
    static std::vector<ScriptedFrame> MouseDrag(Vec2 from, Vec2 to, int frames, int button = 0);
};

} // namespace Platform
