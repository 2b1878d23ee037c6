/*
 * Tracks the live canvases and answers questions about their scale, size and nesting. Awake enters
 * a canvas in a shared registry and OnDestroy takes it out; AllRootCanvases reads that registry,
 * drops nested canvases and sorts the rest. Scale and size are computed from the current screen at
 * each call, so nothing needs refreshing after a resize.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Handle.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Screen.h"
#include "platform/ui/CanvasScaler.h"

#include <algorithm>

namespace Platform::UI
{

namespace
{
// Every canvas that has woken up, in creation order; destroyed ones read absent.
std::vector<Handle<Canvas>>& Registry()
{
    static std::vector<Handle<Canvas>> canvases;
    return canvases;
}
} // namespace

void Canvas::Awake()
{
    Registry().emplace_back(this);
}

void Canvas::OnDestroy()
{
    auto& r = Registry();
    std::erase_if(r, [this](const Handle<Canvas>& h) { return !h || h.Get() == this; });
}

float Canvas::ScaleFactor() const
{
    if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        return scaler->ComputeScaleFactor(
            Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())));
    return 1.0f;
}

Vec2 Canvas::CanvasSize() const
{
    float s = ScaleFactor();
    // A scale of zero or less gives an empty size instead of a division by it. Normally 1920x1080
    // at scale 2 gives 960x540.
    if (s <= 0.0f)
        return {};
    return Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) / s;
}

bool Canvas::IsRootCanvas() const
{
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GetGameObject().GetComponent<Canvas>())
            return false;
    return true;
}

Canvas* Canvas::RootCanvasOf(const GameObject& object)
{
    Canvas* root = nullptr;
    // The walk goes on to the top of the hierarchy, each canvas found replacing the last, so the
    // outermost wins.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>())
            root = c;
    return root;
}

std::vector<Canvas*> Canvas::AllRootCanvases()
{
    auto& r = Registry();
    // Absent handles must go first, since the loop below dereferences each one unchecked.
    std::erase_if(r, [](const Handle<Canvas>& h) { return !h; });
    std::vector<Canvas*> out;
    for (const auto& h : r)
        if (Canvas* c = h.Get(); c->IsRootCanvas())
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return out;
}

void Canvas::Describe(TypeBuilder<Canvas>& t)
{
    t.Field("renderMode", &Canvas::m_renderMode)
        .EnumNames({"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"});
    t.Field("sortingOrder", &Canvas::m_sortingOrder);
}

} // namespace Platform::UI
