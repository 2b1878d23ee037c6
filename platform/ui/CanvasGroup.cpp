/*
 * Works out what the canvas groups on an object and its ancestors add up to: a product of alphas
 * and two yes/no answers. The static queries share one upward walk and differ in their callback,
 * which ends the walk by returning false. Nothing is cached, so a query climbs the parents again
 * and sees the current settings.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/math/Mathf.h"

namespace Platform::UI
{

namespace
{
// Calls fn for each enabled group from `object` upwards until one ignores its parents.
template <class Fn> void ForEachGroup(const GameObject& object, Fn&& fn)
{
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    {
        for (CanvasGroup* g : t->GetGameObject().GetComponents<CanvasGroup>())
        {
            if (!g->Enabled())
                continue;
            // fn runs before the ignore test, so a group that ignores its parents still counts
            // itself.
            if (!fn(*g) || g->IgnoreParentGroups())
                return;
        }
    }
}
} // namespace

void CanvasGroup::SetAlpha(float alpha)
{
    m_alpha = Mathf::Clamp01(alpha);
}

float CanvasGroup::CombinedAlpha(const GameObject& object)
{
    // Stays 1 when no enabled group is found. Alpha 0.5 on the object and 0.5 on its parent give
    // 0.25.
    float alpha = 1.0f;
    ForEachGroup(object,
                 [&](const CanvasGroup& g)
                 {
                     alpha *= g.Alpha();
                     return true;
                 });
    return alpha;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object)
{
    bool blocks = true;
    // The assigned value is also the returned one, so the first false becomes the result and stops
    // the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { return blocks = g.BlocksRaycastsSetting(); });
    return blocks;
}

bool CanvasGroup::IsInteractable(const GameObject& object)
{
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return interactable = g.Interactable(); });
    return interactable;
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t)
{
    t.Field("alpha", &CanvasGroup::m_alpha);
    t.Field("interactable", &CanvasGroup::m_interactable);
    t.Field("blocksRaycasts", &CanvasGroup::m_blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

} // namespace Platform::UI
