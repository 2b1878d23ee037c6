#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"

namespace Platform::UI
{

/// Fades, locks or hides from hit tests a whole UI subtree.
class CanvasGroup : public Component
{
public:
    /// Opacity multiplied into every graphic below (0..1).
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    /// Buttons and toggles below react only while true.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    /// Graphics below take part in hit tests only while true.
    bool BlocksRaycastsSetting() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    /// Stops the walk up: groups above this one do not apply below it.
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

    /// Product of the alphas of the enabled groups at and above `object`.
    static float CombinedAlpha(const GameObject& object);
    /// False if an enabled group at or above `object` blocks no raycasts.
    static bool BlocksRaycasts(const GameObject& object);
    /// False if an enabled group at or above `object` is not interactable.
    static bool IsInteractable(const GameObject& object);

    static void Describe(TypeBuilder<CanvasGroup>& t);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace Platform::UI
