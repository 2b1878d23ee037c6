/*
 * Gathers the components still to wake in a hierarchy's active part, parents before children.
 */
#include "platform/core/objects/HierarchyWaker.h"

#include "platform/core/objects/GameObject.h"

namespace Platform
{

void HierarchyWaker::Collect(GameObject& object, std::vector<Handle<Component>>& out)
{
    // Pre-order in child order, active objects only.
    if (!object.m_activeInHierarchy)
        return;
    // Kept as handles, because waking one component may destroy another on the list.
    for (auto& c : object.m_components)
        if (!c->m_awoken && !c->m_destroyed)
            out.emplace_back(c.get());
    for (Transform* child : object.m_transform->Children())
        Collect(child->GetGameObject(), out);
}

} // namespace Platform
