#pragma once
#include "app/input/FlickStroke.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Vec3.h"

namespace Platform
{
class Rigidbody;
namespace UI
{
class Joystick;
}
} // namespace Platform

namespace BaseSystem
{
class InputManager;
}

namespace Pellora
{

class GameManager;

/// A spinning blade in place of the mower: circling the joystick spins it
/// about its vertical axis, the spin dies down by a resistance factor, and a
/// flick throws it across the field. It does not look at the game state,
/// except that it halts and takes no flick once the game has finished.
///
/// A flick is read once a frame, as the input manager's flick (its start and
/// end over the last frames) or, for the strokes that misses (too quick for
/// its five frames, too slow for its distance, curved), as the stroke's last
/// quarter second (FlickStroke); the impulse is given once, in the next
/// physics step, however many steps the frames run.
class RotatingBladePlObj : public Platform::Component
{
public:
    /// Spin rates within this band (degrees per second, inclusive) stop at once.
    static constexpr float STOP_BAND = 2.0f;

    /// First frame: the game flow controller, the input manager and the rigid body.
    void Start() override;
    /// Every frame: reads a flick that ended, for the next physics step.
    void Update() override;
    /// Every physics step: spin from the stick's turn, damping, a flick's impulse.
    void FixedUpdate() override;

    /// Current spin rate in degrees per second.
    float SpinSpeed() const { return m_speed; }
    void SetSpinSpeed(float degreesPerSecond) { m_speed = degreesPerSecond; }
    void SetResistance(float resistance) { m_resistance = resistance; }
    /// Signed turn of the stick in the last step, in degrees.
    float Angle() const { return m_angle; }
    /// Impulse per pixel of flick.
    float FlickPower() const { return m_flickPower; }

    static void Describe(Platform::TypeBuilder<RotatingBladePlObj>& t);

private:
    Platform::Handle<Platform::UI::Joystick> m_joystick;
    float m_angle = 0.0f;
    float m_speed = 0.0f;
    float m_resistance = 0.0f;
    float m_flickPower = 0.5f;
    Platform::Vec3 m_oldForward;
    Platform::Handle<BaseSystem::InputManager> m_input;
    Platform::Handle<Platform::Rigidbody> m_rigidbody;
    Platform::Handle<GameManager> m_gameManager;
    BaseSystem::FlickStroke m_stroke;
    /// A flick read and not yet given, and its impulse.
    bool m_hasFlick = false;
    Platform::Vec3 m_flickImpulse;
};

} // namespace Pellora
