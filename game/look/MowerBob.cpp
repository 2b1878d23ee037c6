/*
 * Turns a clip's drive value into a shake, a roll and a backward lean laid over the frame's own
 * pose; the running phase stays in the frame, so Move holds no state.
 */
#include "game/look/MowerBob.h"

#include "platform/math/Mathf.h"
#include "platform/render/components/AnimationClip.h"

#include <cmath>

using namespace Platform;

namespace Pellora
{

void MowerBob::Register()
{
    AnimationClip::AddMotion("MowerBob", &MowerBob::Move);
}

void MowerBob::Move(ClipMotionFrame& frame)
{
    float drive = Mathf::Clamp01(std::abs(frame.drive));
    // The phase carries, so speed changes stay smooth.
    float pace = frame.frequency * (0.35f + 0.65f * drive);
    frame.phase += 2.0f * Mathf::PI * pace * frame.deltaTime;
    // Wrapping at 64 whole turns keeps the float small without a jump, as the half-rate roll below
    // has then made exactly 32.
    frame.phase = std::fmod(frame.phase, 2.0f * Mathf::PI * 64.0f);
    float height = frame.amplitude * (0.3f + 0.7f * drive);
    frame.position.y += std::sin(frame.phase) * height;
    float roll = std::sin(frame.phase * 0.5f + 1.3f) * 2.5f * drive;
    float pitch = -3.0f * drive; // leans back under way
    frame.rotation = frame.rotation * Quat::Euler(pitch, 0, roll);
}

} // namespace Pellora
