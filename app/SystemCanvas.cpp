/*
 * Builds the overlay canvas for the fader and keeps a handle to it. SystemManager calls Create()
 * from its Awake and places the returned object in its group before it creates the fader.
 */
#include "app/SystemCanvas.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Handle.h"
#include "platform/math/Vec2.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"

namespace BaseSystem
{

namespace
{
Platform::Handle<Platform::UI::Canvas> s_canvas;

// Laid out for a portrait phone, independent of the base screen.
constexpr Platform::Vec2 REFERENCE_RESOLUTION{720.0f, 1280.0f};
} // namespace

Platform::UI::Canvas* SystemCanvas::Canvas()
{
    return s_canvas.Get();
}

Platform::GameObject& SystemCanvas::Create()
{
    using namespace Platform::UI;
    Platform::GameObject& object = Platform::GameObject::Create("SystemCanvas");
    Platform::UI::Canvas& canvas = object.AddComponent<Platform::UI::Canvas>();
    // A further Create() would make a second object and point this handle at it, away from the
    // first.
    s_canvas = canvas;
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution(REFERENCE_RESOLUTION);
    object.AddComponent<GraphicRaycaster>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(SORT_ORDER);
    return object;
}

} // namespace BaseSystem
