#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

namespace Platform::UI
{

/// An on/off switch: a click flips it. Its check graphic (if set) is enabled while on.
class Toggle : public PointerHandler
{
public:
    bool IsOn() const { return m_isOn; }
    /// Sets the value; listeners hear about it only when it changes.
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);
    UiEvent<bool>& onValueChanged() { return m_onValueChanged; }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    Graphic* CheckGraphic() const { return m_graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    uint32_t HandledEvents() const override { return POINTER_CLICK; }
    void OnPointerClick(PointerEventData& e) override;
    void Start() override;

    static void Describe(TypeBuilder<Toggle>& t);

private:
    void RefreshGraphic();

    bool m_isOn = true;
    bool m_interactable = true;
    Handle<Graphic> m_graphic;
    UiEvent<bool> m_onValueChanged;
};

} // namespace Platform::UI
