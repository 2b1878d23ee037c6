#include "platform/ui/GraphicRaycaster.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace Platform::UI
{

namespace
{
// Pre-order walk: the order in which a canvas draws its graphics.
void CollectHits(const GameObject& object, Vec2 point, std::vector<Graphic*>& hits)
{
    if (!object.ActiveInHierarchy())
        return;
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->Raycast(point))
            hits.push_back(g);
    for (const Transform* child : object.GetTransform().Children())
        CollectHits(child->GetGameObject(), point, hits);
}
} // namespace

std::vector<Graphic*> GraphicRaycaster::Raycast(Vec2 screenPoint) const
{
    std::vector<Graphic*> hits;
    const Canvas* canvas = GetComponent<Canvas>();
    if (!IsActiveAndEnabled() || !canvas || canvas->GetRenderMode() != RenderMode::ScreenSpaceOverlay)
        return hits;
    CollectHits(GetGameObject(), screenPoint, hits);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::vector<Graphic*> GraphicRaycaster::RaycastAll(Vec2 screenPoint)
{
    std::vector<Graphic*> all;
    std::vector<Canvas*> canvases = Canvas::AllRootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (const GraphicRaycaster* raycaster = (*it)->GetComponent<GraphicRaycaster>())
        {
            std::vector<Graphic*> hits = raycaster->Raycast(screenPoint);
            all.insert(all.end(), hits.begin(), hits.end());
        }
    return all;
}

void GraphicRaycaster::Describe(TypeBuilder<GraphicRaycaster>& t)
{
    (void)t;
}

} // namespace Platform::UI
