/*
 * Joins a graphic's own settings with the canvas and canvas groups above it, to tell whether it is
 * drawn, how opaque it is and whether a point hits it.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/objects/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI
{

void Graphic::Awake()
{
    if (!GetComponent<RectTransform>())
        GetGameObject().AddComponent<RectTransform>();
}

// Although const, this may add a component to the object, so the reference can be returned without
// a null case.
RectTransform& Graphic::GetRectTransform() const
{
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect)
        rect = &GetGameObject().AddComponent<RectTransform>(); // a graphic that has not woken up yet
    return *rect;
}

Canvas* Graphic::GetCanvas() const
{
    return Canvas::RootCanvasOf(GetGameObject());
}

bool Graphic::IsDrawn() const
{
    return IsActiveAndEnabled() && GetCanvas() != nullptr;
}

float Graphic::EffectiveAlpha() const
{
    return m_color.a * CanvasGroup::CombinedAlpha(GetGameObject());
}

bool Graphic::Raycast(Vec2 screenPoint) const
{
    // The rectangle is tested last, after the flag and the walks up the hierarchy. Alpha plays no
    // part: a fully transparent graphic can still be hit.
    if (!m_raycastTarget || !IsDrawn() || !CanvasGroup::BlocksRaycasts(GetGameObject()))
        return false;
    return GetRectTransform().ContainsScreenPoint(screenPoint);
}

void Graphic::Describe(TypeBuilder<Graphic>& t)
{
    t.Field("color", &Graphic::m_color);
    t.Field("raycastTarget", &Graphic::m_raycastTarget);
}

} // namespace Platform::UI
