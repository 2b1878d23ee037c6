/*
 * Answers the game's input queries from the single InputFrame that the engine's InputSystem polled
 * at the start of the frame. The queries go through Frame(), so they agree with each other until
 * the next poll. Bad arguments are logged and give a neutral result instead of failing.
 */
#include "platform/input/Input.h"

#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

#include <set>
#include <string>

namespace Platform
{

namespace
{
// Returns a reference in both cases, which is why the empty frame is static: it has to outlive the
// call.
const InputFrame& Frame()
{
    static const InputFrame empty;
    if (!Engine::Exists())
        return empty;
    return Engine::Current().GetSystem<InputSystem>().Frame();
}

// Has to come first in the button queries: && then skips the array access, so an index such as 3
// never reaches the three-element arrays.
bool ValidButton(int button)
{
    if (button >= 0 && button < InputFrame::MOUSE_BUTTON_COUNT)
        return true;
    Log::Error("Input: mouse button " + std::to_string(button) +
               " does not exist; use 0 (left), 1 (right) or 2 (middle)");
    return false;
}
} // namespace

int Input::TouchCount()
{
    return static_cast<int>(Frame().touches.size());
}

Touch Input::GetTouch(int index)
{
    const InputFrame& frame = Frame();
    if (index >= 0 && static_cast<size_t>(index) < frame.touches.size())
        return frame.touches[static_cast<size_t>(index)];
    Log::Error("Input::GetTouch(" + std::to_string(index) + ") with " + std::to_string(frame.touches.size()) +
               " touches this frame; test the index against TouchCount() first");
    return Touch{};
}

bool Input::GetMouseButtonDown(int button)
{
    return ValidButton(button) && Frame().mouseDown[button];
}
bool Input::GetMouseButton(int button)
{
    return ValidButton(button) && Frame().mouseHeld[button];
}
bool Input::GetMouseButtonUp(int button)
{
    return ValidButton(button) && Frame().mouseUp[button];
}
Vec2 Input::MousePosition()
{
    return Frame().mousePosition;
}

float Input::GetAxis(std::string_view name)
{
    const InputFrame& frame = Frame();
    if (name == "Horizontal")
        return frame.horizontal;
    if (name == "Vertical")
        return frame.vertical;
    if (name == "Mouse ScrollWheel")
        return frame.mouseScrollWheel;
    // Remembers unknown names for the life of the process, so a query repeated every frame logs
    // once per name. The transparent std::less<> lets find() take the string_view without building
    // a string.
    static std::set<std::string, std::less<>> reported;
    if (reported.find(name) == reported.end())
    {
        reported.emplace(name);
        Log::Error("Input::GetAxis: no axis named '" + std::string(name) +
                   "'; the axes are \"Horizontal\", \"Vertical\" and \"Mouse ScrollWheel\"");
    }
    return 0.0f;
}

Vec3 Input::Acceleration()
{
    return Frame().acceleration;
}
// The reference is to the live frame, which the next poll overwrites; copy it to compare input
// across frames.
const InputFrame& Input::CurrentFrame()
{
    return Frame();
}
// Unlike the queries, this can change state: replacing another backend also resets the current
// frame to empty.
ScriptedInput& Input::Scripted()
{
    return Engine::Current().GetSystem<InputSystem>().UseScripted();
}

} // namespace Platform
