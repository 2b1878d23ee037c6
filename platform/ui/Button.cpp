/*
 * Turns a pointer click or a call from code into the button's click handlers. Both routes go
 * through Press, which checks interactability at that moment, runs the listeners added in code,
 * then the calls wired in scene data. The pressed flag is separate and does not decide whether a
 * click counts.
 */
#include "platform/ui/Button.h"

#include "platform/core/runtime/Log.h"
#include "platform/ui/CanvasGroup.h"

namespace Platform::UI
{

bool Button::IsInteractable() const
{
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::IsInteractable(GetGameObject());
}

bool Button::Press()
{
    if (!IsInteractable())
        return false;
    m_onClick.Invoke();
    for (const PersistentCall& call : m_persistentCalls)
    {
        Component* target = call.target.Get();
        const TypeInfo* type = target ? target->Type() : nullptr;
        // Methods are found by name at each press, so a vanished target or unknown name costs a
        // warning; the remaining calls still run and Press returns true.
        if (!type || !type->invokables.contains(call.method))
        {
            Log::Warning(
                "Button '" + Name() + "': onClick calls '" + call.method +
                "', which its target does not offer (is the target there, and is the method listed with "
                "Invokable in its Describe?)");
            continue;
        }
        type->invokables.at(call.method)(*target);
    }
    return true;
}

void Button::OnPointerDown(PointerEventData& e)
{
    (void)e;
    m_pressed = IsInteractable();
}

void Button::OnPointerUp(PointerEventData& e)
{
    (void)e;
    m_pressed = false;
}

void Button::OnPointerClick(PointerEventData& e)
{
    (void)e;
    Press();
}

void Button::PersistentCall::Describe(TypeBuilder<PersistentCall>& t)
{
    t.Field("target", &PersistentCall::target);
    t.Field("method", &PersistentCall::method);
}

void Button::Describe(TypeBuilder<Button>& t)
{
    t.Field("interactable", &Button::m_interactable);
    t.Field("onClick", &Button::m_persistentCalls);
}

} // namespace Platform::UI
