/*
 * Turns a held pointer, or axes given by code, into a stick vector, and moves the base and knob to
 * match. A press claims the stick and fixes its centre, moves are measured from that centre, and
 * the release frees it. Both sources end in SetInput, which applies the dead zone and the unit
 * circle and is the only writer of m_input. m_pointerId and m_steeredFromCode record who steers.
 * Axis options and snapping are applied only when the axes are read.
 */
#include "platform/ui/Joystick.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI
{

float Joystick::Horizontal() const
{
    if (m_axisOptions == AxisOptions::Vertical)
        return 0.0f;
    return m_snapX ? Snap(m_input.x, AxisOptions::Horizontal) : m_input.x;
}

float Joystick::Vertical() const
{
    if (m_axisOptions == AxisOptions::Horizontal)
        return 0.0f;
    return m_snapY ? Snap(m_input.y, AxisOptions::Vertical) : m_input.y;
}

float Joystick::Snap(float value, AxisOptions axis) const
{
    if (value == 0.0f)
        return value;
    float sign = value > 0.0f ? 1.0f : -1.0f;
    // With a single axis there is no diagonal to split, so any value outside the dead zone snaps
    // to full deflection.
    if (m_axisOptions != AxisOptions::Both)
        return sign;
    // Angle of the stick from straight up, 0..180: near-vertical drops x, near-horizontal drops y.
    float angle = std::fabs(std::atan2(m_input.x, m_input.y)) * Mathf::RAD2DEG;
    // Input (0.3, 0.9) lies about 18 degrees from vertical, so x reads 0 and y reads 1. At (0.5,
    // 0.5) the angle is 45 and both read 1.
    if (axis == AxisOptions::Horizontal)
        return (angle < 22.5f || angle > 157.5f) ? 0.0f : sign;
    return (angle > 67.5f && angle < 112.5f) ? 0.0f : sign;
}

void Joystick::SetParts(RectTransform* background, RectTransform* handle)
{
    m_background = background;
    m_handle = handle;
}

// Half the base's width on screen; the height is not considered. Without a base the radius is 0.
float Joystick::RadiusPixels() const
{
    RectTransform* bg = m_background.Get();
    if (!bg)
        return 0.0f;
    RectF r = bg->ScreenRect();
    return r.width * 0.5f;
}

float Joystick::ReachPixels() const
{
    // A reach of 0.1 on a screen 1080 pixels wide gives 108 pixels.
    return m_reach > 0.0f ? m_reach * static_cast<float>(Screen::Width()) : RadiusPixels();
}

void Joystick::ShowBase(bool show)
{
    if (RectTransform* bg = m_background.Get())
        bg->GetGameObject().SetActive(show);
}

void Joystick::SetInput(Vec2 input)
{
    float magnitude = input.Length();
    // Values just outside the dead zone are not rescaled: with a dead zone of 0.2, a length of
    // 0.21 stays 0.21. Longer input keeps its direction, so (3, 4) becomes (0.6, 0.8).
    if (magnitude <= m_deadZone)
        input = {};
    else if (magnitude > 1.0f)
        input = input / magnitude;
    m_input = input;
    if (RectTransform* handle = m_handle.Get())
    {
        // The knob's offset is in the base's own units: travel × range × input. A reach shorter
        // than the radius keeps the knob under the finger; a longer one stops it at the rim.
        const Vec2 size = m_background ? m_background->Size() : Vec2{};
        const float radius = RadiusPixels();
        // With radius 100, reach 50 and range 1, travel is 0.5, so full input moves the knob 50
        // pixels, just where the finger is. With reach 200 it is capped at 1.
        const float travel = radius > 0.0f ? std::min(1.0f, ReachPixels() / radius) * m_handleRange : 0.0f;
        handle->SetAnchoredPosition({input.x * size.x * 0.5f * travel, input.y * size.y * 0.5f * travel});
    }
}

void Joystick::UpdateInput(Vec2 screenPosition)
{
    const float reach = ReachPixels();
    // With neither a reach nor a base to measure there is nothing to divide by, so the stick reads
    // zero.
    if (reach <= 0.0f)
    {
        SetInput({});
        return;
    }
    SetInput((screenPosition - m_baseCentre) / reach);
}

void Joystick::OnPointerDown(PointerEventData& e)
{
    // Pointer ids must be 0 or more, because a negative m_pointerId means that the stick is free.
    if (m_pointerId >= 0 && m_pointerId != e.pointerId)
        return; // one finger steers; a second one is ignored
    m_pointerId = e.pointerId;
    // Makes a later ReleaseFromCode do nothing, so it cannot centre the stick under the finger.
    m_steeredFromCode = false;
    // The press point is the centre even if the base cannot be moved there, so a press always
    // starts at zero deflection.
    m_baseCentre = e.position;
    if (RectTransform* bg = m_background.Get())
    {
        // The new position is worked out in the touch area, so it is applied only to a base that
        // is a direct child of it.
        RectTransform* area = GetComponent<RectTransform>();
        if (area && bg->ParentRect() == area)
            bg->SetAnchoredPosition(area->AnchoredPositionForScreenPoint(*bg, e.position));
        ShowBase(true);
    }
    UpdateInput(e.position);
}

void Joystick::OnPointerMove(PointerEventData& e)
{
    if (e.pointerId == m_pointerId)
        UpdateInput(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e)
{
    // An ignored second finger also sends its release here; without this check it would end the
    // first finger's hold.
    if (e.pointerId != m_pointerId)
        return;
    m_pointerId = -1;
    SetInput({});
    ShowBase(false);
}

void Joystick::SetAxesFromCode(float horizontal, float vertical)
{
    if (m_pointerId >= 0)
        return; // a finger on the stick wins over steering from code
    // The base is placed only on the first call after a release or a finger; later calls just
    // update the input. A base that is already showing stays where it is.
    if (!m_steeredFromCode)
    {
        m_steeredFromCode = true;
        if (RectTransform* bg = m_background.Get(); bg && !bg->GetGameObject().ActiveSelf())
        {
            if (RectTransform* area = GetComponent<RectTransform>(); area && bg->ParentRect() == area)
            {
                // Halfway across and a quarter of the way up: an area of 400x800 at the origin
                // puts the base at (200, 200).
                RectF r = area->ScreenRect();
                bg->SetAnchoredPosition(area->AnchoredPositionForScreenPoint(
                    *bg, {r.x + r.width * 0.5f, r.y + r.height * 0.25f}));
            }
            ShowBase(true);
        }
    }
    SetInput({horizontal, vertical});
}

void Joystick::ReleaseFromCode()
{
    // Without this, a release from code would also centre a stick that a finger is holding.
    if (!m_steeredFromCode)
        return;
    m_steeredFromCode = false;
    SetInput({});
    ShowBase(false);
}

void Joystick::Start()
{
    // A press or steering from code may come before Start, and the base must then stay visible.
    if (m_pointerId < 0 && !m_steeredFromCode)
        ShowBase(false);
}

void Joystick::Describe(TypeBuilder<Joystick>& t)
{
    t.Field("handleRange", &Joystick::m_handleRange);
    t.Field("deadZone", &Joystick::m_deadZone);
    t.Field("reach", &Joystick::m_reach);
    t.Field("axisOptions", &Joystick::m_axisOptions).EnumNames({"Both", "Horizontal", "Vertical"});
    t.Field("snapX", &Joystick::m_snapX);
    t.Field("snapY", &Joystick::m_snapY);
    t.Field("background", &Joystick::m_background);
    t.Field("handle", &Joystick::m_handle);
}

} // namespace Platform::UI
