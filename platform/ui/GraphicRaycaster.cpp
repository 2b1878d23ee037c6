/*
 * Lists the raycast-target graphics under a screen point, topmost first. RaycastAll joins the
 * results of the root canvases; for each, Raycast converts the point to canvas units, walks the
 * hierarchy down once and reverses what it collected. The walk makes its own checks instead of
 * calling Graphic::Raycast, so a change to the hit rules has to be made in both places.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Platform::UI
{

namespace
{
// Shared by the whole recursion. The hits are a reference to the caller's vector, which must
// outlive the walk.
struct Walk
{
    Vec2 point; ///< canvas units
    RectTransform::Placement canvasArea;
    std::vector<Graphic*>& hits;
};

// Pre-order, the order in which a canvas draws its graphics. Placements and
// canvas-group state are handed down, so each element costs one step.
void CollectHits(const GameObject& object, const RectTransform::Placement& parent, bool blocks, bool isRoot,
                 Walk& walk)
{
    // An inactive object cuts off its whole subtree.
    if (!object.ActiveInHierarchy())
        return;
    // A group that blocks nothing clears the flag for all below, but a deeper group that ignores
    // its parents can set it again. That is why the walk goes on while the flag is false.
    for (const CanvasGroup* g : object.GetComponents<CanvasGroup>())
        if (g->Enabled())
            blocks =
                g->IgnoreParentGroups() ? g->BlocksRaycastsSetting() : blocks && g->BlocksRaycastsSetting();
    // The root's rectangle is the canvas area itself, so it is not placed in a parent.
    const RectTransform* rect = isRoot ? nullptr : object.GetComponent<RectTransform>();
    RectTransform::Placement placement = rect ? rect->PlaceIn(parent) : walk.canvasArea;
    if (blocks && rect)
    {
        RectF r = placement.CanvasRect();
        if (r.Contains(walk.point.x, walk.point.y))
            for (Graphic* g : object.GetComponents<Graphic>())
                if (g->Enabled() && g->RaycastTarget())
                    walk.hits.push_back(g);
    }
    // Children of a canvas (nested or not) are placed in the root canvas's area.
    const RectTransform::Placement& childParent =
        (!rect || object.GetComponent<Canvas>()) ? walk.canvasArea : placement;
    // Children are visited even when the point lies outside this rectangle, since a child may
    // stick out of its parent.
    for (const Transform* child : object.GetTransform().Children())
        CollectHits(child->GetGameObject(), childParent, blocks, false, walk);
}
} // namespace

std::vector<Graphic*> GraphicRaycaster::Raycast(Vec2 screenPoint) const
{
    std::vector<Graphic*> hits;
    const Canvas* canvas = GetComponent<Canvas>();
    if (!IsActiveAndEnabled() || !canvas || canvas->GetRenderMode() != RenderMode::ScreenSpaceOverlay)
        return hits;
    float scale = canvas->ScaleFactor();
    // Guards the division below. With scale 2, the screen point (300, 200) becomes (150, 100) in
    // canvas units.
    if (scale <= 0.0f)
        return hits;
    Walk walk{screenPoint / scale, RectTransform::CanvasArea(canvas), hits};
    CollectHits(GetGameObject(), walk.canvasArea, true, true, walk);
    // What is drawn last lies on top, so the drawing order is turned round to put the topmost hit
    // first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::vector<Graphic*> GraphicRaycaster::RaycastAll(Vec2 screenPoint)
{
    std::vector<Graphic*> all;
    std::vector<Canvas*> canvases = Canvas::AllRootCanvases();
    // Walked from the back, so that the canvas at the end of the list supplies the first hits.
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
