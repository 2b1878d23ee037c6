#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

#include <string>
#include <vector>

namespace Platform::UI
{

/// Calls its onClick listeners when pressed: a pointer released over it
/// without dragging, or Press() from code. Scene data can wire a press to
/// invokable methods of other components: "onClick": [{"target":
/// {"object": "/Path", "component": "Type.Name"}, "method": "Name"}].
class Button : public PointerHandler
{
public:
    /// One press handler wired in scene data: an invokable method of a component, by name.
    struct PersistentCall
    {
        Handle<Component> target;
        std::string method;
        static void Describe(TypeBuilder<PersistentCall>& t);
    };

    UiEvent<>& onClick() { return m_onClick; }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    /// Interactable, enabled, active and not locked by a canvas group.
    bool IsInteractable() const;
    /// While a pointer that went down on it is held.
    bool IsPressed() const { return m_pressed; }
    /// Invokes onClick if the button is interactable; returns whether it did.
    bool Press();

    uint32_t HandledEvents() const override { return POINTER_DOWN | POINTER_CLICK; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

    static void Describe(TypeBuilder<Button>& t);

private:
    UiEvent<> m_onClick;
    std::vector<PersistentCall> m_persistentCalls;
    bool m_interactable = true;
    bool m_pressed = false;
};

} // namespace Platform::UI
