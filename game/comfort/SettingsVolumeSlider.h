#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

namespace Platform::UI
{
class RectTransform;
}

namespace Pellora
{

/// A horizontal slider for the settings panel: pressing or dragging anywhere on
/// its rectangle sets the value 0..1 from the pointer's x (left end 0, right
/// end 1). The fill's right anchor and the knob's x anchors follow the value.
class SettingsVolumeSlider : public Platform::UI::PointerHandler
{
public:
    /// The value 0..1.
    float Value() const { return m_value; }
    /// Sets the value (clamped); listeners hear only about a change.
    void SetValue(float value);
    /// Sets the value (clamped) without telling the listeners.
    void SetValueWithoutNotify(float value);
    /// Called with the new value whenever the pointer or SetValue changes it.
    Platform::UI::UiEvent<float>& onValueChanged() { return m_onValueChanged; }
    /// The value a screen point (pixels, bottom-left origin) stands for.
    float ValueAtScreenPoint(Platform::Vec2 screenPoint) const;

    /// Presses and moves while held.
    uint32_t HandledEvents() const override { return Platform::UI::POINTER_DOWN; }
    /// Jumps to the pressed point.
    void OnPointerDown(Platform::UI::PointerEventData& e) override;
    /// Follows the held pointer.
    void OnPointerMove(Platform::UI::PointerEventData& e) override;
    /// First frame: shows the value.
    void Start() override;

    static void Describe(Platform::TypeBuilder<SettingsVolumeSlider>& t);

private:
    void Refresh();

    float m_value = 1.0f;
    Platform::Handle<Platform::UI::RectTransform> m_fill;
    Platform::Handle<Platform::UI::RectTransform> m_knob;
    Platform::UI::UiEvent<float> m_onValueChanged;
};

} // namespace Pellora
