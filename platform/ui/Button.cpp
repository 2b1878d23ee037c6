#include "platform/ui/Button.h"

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

void Button::Describe(TypeBuilder<Button>& t)
{
    t.Field("interactable", &Button::m_interactable);
}

} // namespace Platform::UI
