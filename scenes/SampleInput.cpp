/*
 * Turns the input manager's current touch state into GUI output on each OnGUI pass. Markers and
 * text both start from a finger's newest sample, but they treat it differently: the markers leave
 * out Illegal samples, while the dump prints them. Building the dump also has a side effect, since
 * a recognised flick is passed to the line drawer there. The two static methods take the manager
 * as an argument, so they work without a GUI pass.
 */
#include "scenes/SampleInput.h"

#include "app/input/InputManager.h"
#include "platform/core/runtime/Screen.h"
#include "platform/render/GUI.h"
#include "platform/render/TextureCache.h"
#include "scenes/GLDrawTest.h"

#include <cstdio>

using namespace Platform;
using BaseSystem::InputManager;
using BaseSystem::TouchInfo;
using BaseSystem::TouchState;

namespace Pellora
{

namespace
{
// The text forms of the dump's values.
std::string Text(bool v)
{
    // A pointer converts implicitly to bool, so a string literal passed to Text would land in this
    // overload and print "True".
    return v ? "True" : "False";
}
std::string Text(int v)
{
    return std::to_string(v);
}
std::string Text(float v)
{
    // Negative zero compares equal to 0.0f, so this branch catches it and stores a positive zero.
    if (v == 0.0f)
        v = 0.0f; // no "-0" for a value that merely lost its sign
    char buffer[32];
    // %g keeps six significant digits and switches to an exponent for large values: 1234567 prints
    // as 1.23457e+06.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}
std::string Text(Vec2 v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return buffer;
}
std::string Text(TouchState state)
{
    switch (state)
    {
    case TouchState::Began:
        return "Began";
    case TouchState::Ended:
        return "Ended";
    case TouchState::Moved:
        return "Moved";
    case TouchState::Illegal:
        return "Illegal";
    }
    // Reached only by a value outside the four named states, which then shows as its number.
    return std::to_string(static_cast<int>(state));
}

// Gives null for a finger without a record, so callers must check. The result points at the
// manager's own sample and is not owned here.
const TouchInfo* Latest(const InputManager& input, int fingerId)
{
    const BaseSystem::TouchInfoRecord* record = input.GetTouchInfoRecord(fingerId);
    return record ? &record->FindRecentInfo(0) : nullptr;
}
} // namespace

std::vector<RectF> SampleInput::MarkerRects(const InputManager& input, int markerWidth, int markerHeight)
{
    std::vector<RectF> rects;
    Vec2 size(static_cast<float>(markerWidth) * MARKER_SCALE,
              static_cast<float>(markerHeight) * MARKER_SCALE);
    for (int id = 0; id < InputManager::FINGER_COUNT; ++id)
    {
        const TouchInfo* info = Latest(input, id);
        if (!info || info->state() == TouchState::Illegal)
            continue;
        // The position is the marker's centre while RectF wants its corner. A 64 x 64 texture
        // scales to 320 x 320, so a finger at (400, 300) gets its corner at (240, 140).
        Vec2 corner = info->position() - size * 0.5f;
        rects.emplace_back(corner.x, corner.y, size.x, size.y);
    }
    return rects;
}

std::string SampleInput::DumpText(const InputManager& input, GLDrawTest* lines, int screenHeight)
{
    std::string text;
    Vec2 start, end;
    bool isFlick = input.GetFlickPosition(start, end);
    text += "IsFlick:" + Text(isFlick) + "\n";
    if (isFlick && lines)
    {
        float h = static_cast<float>(screenHeight);
        // Both ends are flipped against the screen height: at 1080 pixels, y 100 becomes 980.
        lines->SetDrawLine(0, Vec2(start.x, h - start.y), Vec2(end.x, h - end.y));
    }

    text += "Pinch\n";
    text += "\ttouchCount:" + Text(input.touchCount()) + "\n";
    text += "\tisPinch:" + Text(input.isPinch()) + "\n";
    text += "\tpinchRatio:" + Text(input.pinchRatio()) + "\n";
    text += "\tpinchDelta:" + Text(input.pinchDelta()) + "\n";
    text += "\tpinchStartLength:" + Text(input.pinchStartLength()) + "\n";
    text += "\tpinchCurrentLength:" + Text(input.pinchCurrentLength()) + "\n";
    text += "\n";

    for (int id = 0; id < InputManager::FINGER_COUNT; ++id)
    {
        const TouchInfo* info = Latest(input, id);
        if (!info)
            continue;
        text += "Record[" + Text(id) + "]\n";
        text += "\tid:" + Text(info->id()) + "\n";
        text += "\tstate:" + Text(info->state()) + "\n";
        text += "\ttime:" + Text(info->time()) + "\n";
        text += "\tposition:" + Text(info->position()) + "\n";
        text += "\tappPosition:" + Text(info->appPosition()) + "\n";
        text += "\tnativePosition:" + Text(info->nativePosition()) + "\n";
    }
    return text;
}

void SampleInput::OnGUI()
{
    InputManager* input = InputManager::instance();
    if (!input)
        return;
    // This is a copy, so the larger font does not leak into the shared skin.
    GUIStyle style = GUI::Skin().label;
    style.fontSize = FONT_SIZE;

    // Markers are only drawn, so their texture is looked up only when a GUI pass shows them.
    if (GUI::IsActive() && !m_touchImage.empty())
        if (Texture* marker = TextureCache::Instance().Get(m_touchImage))
            for (const RectF& rect : MarkerRects(*input, marker->Width(), marker->Height()))
                GUI::DrawTexture(rect, m_touchImage);

    // The dump runs in every pass, headless too: it is what hands a flick to the line drawer.
    std::string text = DumpText(*input, m_glDrawTest.Get(), Screen::Height());
    GUI::Label(RectF(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())), text,
               style);
}

void SampleInput::Describe(TypeBuilder<SampleInput>& t)
{
    t.Field("m_touchImage", &SampleInput::m_touchImage);
    t.Field("m_glDrawTest", &SampleInput::m_glDrawTest);
}

} // namespace Pellora
