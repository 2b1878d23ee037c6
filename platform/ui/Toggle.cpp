/*
 * Keeps an on/off value and its check graphic in step: clicks and setters meet in
 * SetIsOnWithoutNotify, and SetIsOn adds the call to the listeners.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Platform::UI
{

void Toggle::SetIsOn(bool isOn)
{
    if (m_isOn == isOn)
        return;
    // Value and graphic change before the listeners run, so a listener that reads IsOn gets the
    // new state.
    SetIsOnWithoutNotify(isOn);
    m_onValueChanged.Invoke(m_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool isOn)
{
    m_isOn = isOn;
    RefreshGraphic();
}

void Toggle::SetCheckGraphic(Graphic* graphic)
{
    m_graphic = graphic;
    RefreshGraphic();
}

void Toggle::RefreshGraphic()
{
    if (Graphic* g = m_graphic.Get())
        g->SetEnabled(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData& e)
{
    (void)e;
    if (m_interactable && IsActiveAndEnabled() && CanvasGroup::IsInteractable(GetGameObject()))
        SetIsOn(!m_isOn);
}

void Toggle::Start()
{
    // Describe binds the members themselves, past the setters, so the graphic is matched to the
    // value here.
    RefreshGraphic();
}

void Toggle::Describe(TypeBuilder<Toggle>& t)
{
    t.Field("isOn", &Toggle::m_isOn);
    t.Field("interactable", &Toggle::m_interactable);
    t.Field("graphic", &Toggle::m_graphic);
}

} // namespace Platform::UI
