#pragma once
#include "platform/core/engine/EngineSystem.h"
#include "platform/math/Vec2.h"

namespace Platform
{

/// Hands each frame's pointers to the UI: touches by finger id and the left
/// mouse button as pointer MOUSE_POINTER go to UI::EventSystem as downs, moves
/// and ups, right after the input system has polled its backend, so buttons
/// and the floating joystick work the same with a device and with scripted
/// input. On desktop it can also steer the on-screen joystick with the
/// "Horizontal" and "Vertical" keys while no finger holds it.
class UiPointerRouter : public EngineSystem
{
public:
    /// The pointer id of the left mouse button.
    static constexpr int MOUSE_POINTER = -1;

    /// Right after the input system (-1000).
    int Order() const override { return -900; }
    void BeginFrame() override;

    /// Whether the keyboard's axes steer the joystick (desktop windows).
    void SetKeyboardDrivesJoystick(bool drives) { m_keyboardDrivesJoystick = drives; }

private:
    void SteerJoystickByKeys(float horizontal, float vertical);
    Vec2 m_lastMouse;
    bool m_mouseHeld = false;
    bool m_keyboardDrivesJoystick = false;
    bool m_keyboardSteering = false;
};

} // namespace Platform
