#include "platform/ui/UiPointerRouter.h"

#include "platform/core/engine/Engine.h"
#include "platform/core/objects/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h" // before Joystick.h: its handles need the full type

#include <cmath>

namespace Platform
{

void UiPointerRouter::BeginFrame()
{
    // Find, not Get: making a system while the engine walks its systems would upset that walk.
    const InputSystem* input = Engine::Current().FindSystem<InputSystem>();
    if (!input)
        return;
    const InputFrame& frame = input->Frame();
    for (const Touch& touch : frame.touches)
    {
        if (touch.fingerId < 0)
            continue;
        switch (touch.phase)
        {
        case TouchPhase::Began:
            UI::EventSystem::PointerDown(touch.fingerId, touch.position);
            break;
        case TouchPhase::Moved:
            UI::EventSystem::PointerMove(touch.fingerId, touch.position);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            UI::EventSystem::PointerUp(touch.fingerId, touch.position);
            break;
        }
    }

    // A press and a release within one frame (a quick click) still makes a whole click; a press and
    // a move within one frame go down where the button went down, then move.
    Vec2 mouse = frame.mousePosition;
    if (frame.mouseDown[0])
    {
        const Vec2 press = frame.mousePressPosition[0];
        UI::EventSystem::PointerDown(MOUSE_POINTER, press);
        if (!(press == mouse))
            UI::EventSystem::PointerMove(MOUSE_POINTER, mouse);
        m_mouseHeld = true;
    }
    else if (m_mouseHeld && frame.mouseHeld[0] && !(mouse == m_lastMouse))
        UI::EventSystem::PointerMove(MOUSE_POINTER, mouse);
    if (frame.mouseUp[0] && m_mouseHeld)
    {
        UI::EventSystem::PointerUp(MOUSE_POINTER, mouse);
        m_mouseHeld = false;
    }
    m_lastMouse = mouse;

    if (m_keyboardDrivesJoystick)
        SteerJoystickByKeys(frame.horizontal, frame.vertical);
}

void UiPointerRouter::SteerJoystickByKeys(float horizontal, float vertical)
{
    bool pressed = std::abs(horizontal) > 1e-3f || std::abs(vertical) > 1e-3f;
    if (!pressed && !m_keyboardSteering)
        return;
    for (UI::Canvas* canvas : UI::Canvas::AllRootCanvases())
        for (UI::Joystick* stick : canvas->GetGameObject().GetComponentsInChildren<UI::Joystick>())
        {
            // A finger on the stick, or the game steering it from code, keeps it.
            if (stick->ActivePointer() >= 0 || (stick->IsSteeredFromCode() && !m_keyboardSteering))
                continue;
            if (pressed)
                stick->SetAxesFromCode(horizontal, vertical);
            else
                stick->ReleaseFromCode();
        }
    m_keyboardSteering = pressed;
}

} // namespace Platform
