#pragma once
#include "game/mowers/CharaBase.h"

namespace Platform::UI
{
class Joystick;
}

namespace Pellora
{

/// The player's mower, steered by the floating joystick: the stick's right is
/// world +x, its up world +z (the camera never turns). It drives only while a
/// game is running; the body turns toward the travel direction gradually.
class PlayerObj : public CharaBase
{
public:
    /// Seconds of damping of the animator's "Speed".
    static constexpr float SPEED_DAMP_TIME = 0.1f;

    /// Every physics step: reads the stick and drives, turns and spins the wheel.
    void FixedUpdate() override;

    /// The joystick that steers this mower.
    Platform::UI::Joystick* Joystick() const;

    static void Describe(Platform::TypeBuilder<PlayerObj>& t);

private:
    Platform::Handle<Platform::UI::Joystick> m_joystick;
};

} // namespace Pellora
