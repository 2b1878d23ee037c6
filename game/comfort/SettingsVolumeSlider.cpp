/*
 * Keeps one value from 0 to 1 and moves a fill and a knob to match it. Pointer events become a
 * value in ValueAtScreenPoint and pass through SetValue, which notifies listeners, while
 * SetValueWithoutNotify is the shared step that stores and redraws.
 */
#include "game/comfort/SettingsVolumeSlider.h"

#include "platform/core/objects/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

using namespace Platform;

namespace Pellora
{

void SettingsVolumeSlider::Describe(TypeBuilder<SettingsVolumeSlider>& t)
{
    t.Field("m_value", &SettingsVolumeSlider::m_value);
    t.Field("m_fill", &SettingsVolumeSlider::m_fill);
    t.Field("m_knob", &SettingsVolumeSlider::m_knob);
}

void SettingsVolumeSlider::Start()
{
    Refresh();
}

void SettingsVolumeSlider::SetValueWithoutNotify(float value)
{
    // NaN or infinity keeps the previous value, because std::clamp would let NaN through.
    m_value = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : m_value;
    Refresh();
}

void SettingsVolumeSlider::SetValue(float value)
{
    const float before = m_value;
    SetValueWithoutNotify(value);
    // Compares after clamping, so SetValue(1.5) on a slider already at 1 notifies nobody.
    if (m_value != before)
        m_onValueChanged.Invoke(m_value);
}

float SettingsVolumeSlider::ValueAtScreenPoint(Vec2 screenPoint) const
{
    const UI::RectTransform* rect = GetComponent<UI::RectTransform>();
    if (!rect)
        return m_value;
    const RectF area = rect->ScreenRect();
    if (area.width <= 0.0f)
        return m_value;
    // With x 100 and width 200, a pointer at 150 gives 0.25.
    return std::clamp((screenPoint.x - area.x) / area.width, 0.0f, 1.0f);
}

void SettingsVolumeSlider::OnPointerDown(UI::PointerEventData& e)
{
    if (IsActiveAndEnabled() && UI::CanvasGroup::IsInteractable(GetGameObject()))
        SetValue(ValueAtScreenPoint(e.position));
}

void SettingsVolumeSlider::OnPointerMove(UI::PointerEventData& e)
{
    // Dragging repeats the press checks, so a slider disabled mid-drag stops following.
    OnPointerDown(e);
}

void SettingsVolumeSlider::Refresh()
{
    if (UI::RectTransform* fill = m_fill.Get())
        fill->SetAnchorMax({m_value, fill->AnchorMax().y});
    if (UI::RectTransform* knob = m_knob.Get())
    {
        knob->SetAnchorMin({m_value, knob->AnchorMin().y});
        knob->SetAnchorMax({m_value, knob->AnchorMax().y});
    }
}

} // namespace Pellora
