/*
 * Converts between pixel positions and base-screen units with one scale and one offset, held at
 * namespace level so that the conversions can be static. Start derives both from ScreenMetrics,
 * which must have been updated by then. Later changes to the screen or base size do not reach the
 * mapping.
 */
#include "app/RenderManager.h"

#include "app/ScreenMetrics.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Handle.h"

#include <cmath>

namespace BaseSystem
{

namespace
{
Platform::Handle<RenderManager> s_instance;
float s_renderingScale = 0.0f;
Platform::Vec2 s_offset;
Platform::RectF s_renderingRect;
} // namespace

RenderManager& RenderManager::Create()
{
    if (RenderManager* live = s_instance.Get())
        return *live;
    Platform::GameObject& object = Platform::GameObject::Create("RenderManager");
    RenderManager& manager = object.AddComponent<RenderManager>();
    s_instance = manager;
    return manager;
}

RenderManager* RenderManager::instance()
{
    return s_instance.Get();
}
float RenderManager::renderingScale()
{
    return s_renderingScale;
}
Platform::Vec2 RenderManager::offset()
{
    return s_offset;
}
Platform::RectF RenderManager::renderingRect()
{
    return s_renderingRect;
}

void RenderManager::Awake()
{
    GetGameObject().DontDestroyOnLoad();
    s_offset = {0.0f, 0.0f};
}

void RenderManager::Start()
{
    UpdateParameter();
}

void RenderManager::UpdateParameter()
{
    Platform::Vec2 screen = ScreenMetrics::ScreenSize();
    Platform::Vec2 inv = ScreenMetrics::AdjustInvScale();
    Platform::Vec2 base = ScreenMetrics::BaseScreenSize();
    // The rounded aspects, as the metrics keep them; see the 1184 × 792 case in the tests.
    float b = ScreenMetrics::BaseAspect();
    float s = ScreenMetrics::ScreenAspect();
    // A 1920 × 1080 screen (s = 1.78, b = 1.49) is fitted by height: scale = 792 / 1080 = 0.733,
    // and the spare width gives (1920 - 1080 × 1.49) / 2 × 0.733 = 114 app units per side. Equal
    // aspects also come here.
    if (s >= b)
    {
        s_offset = {std::fabs(screen.x - screen.y * b) * 0.5f * inv.y, 0.0f};
        s_renderingScale = inv.y;
    }
    else
    {
        s_offset = {0.0f, std::fabs(screen.y - screen.x * (1.0f / b)) * 0.5f * inv.x};
        s_renderingScale = inv.x;
    }
    s_renderingRect = {-s_offset.x, -s_offset.y, base.x + 2.0f * s_offset.x, base.y + 2.0f * s_offset.y};
}

Platform::Vec3 RenderManager::ScreenToAppPosition(Platform::Vec3 screenPosition)
{
    return {screenPosition.x * s_renderingScale - s_offset.x,
            screenPosition.y * s_renderingScale - s_offset.y, 0.0f};
}

Platform::Vec3 RenderManager::AppToScreenPosition(Platform::Vec3 appPosi)
{
    // Undoes ScreenToAppPosition in reverse order: the offset is added back first, then the scale
    // divided out.
    return {(appPosi.x + s_offset.x) / s_renderingScale, (appPosi.y + s_offset.y) / s_renderingScale, 0.0f};
}

Platform::Vec2 RenderManager::AppToScreenPosition(Platform::Vec2 appPosi)
{
    return {(appPosi.x + s_offset.x) / s_renderingScale, (appPosi.y + s_offset.y) / s_renderingScale};
}

Platform::Vec3 RenderManager::PlatformToAppPosition(Platform::Vec3 position)
{
    // Flips y with the metrics' current height: on a 1080-pixel screen a touch at y = 1080 becomes
    // 0, the top edge.
    return ScreenToAppPosition({position.x, ScreenMetrics::ScreenSize().y - position.y, position.z});
}

Platform::RectF RenderManager::MakeScreenRect(float rx, float ry, float rw, float rh)
{
    Platform::Vec2 p0 = AppToScreenPosition(Platform::Vec2{rx, ry});
    // With both corners converted, the offset cancels out of the size: the width becomes rw /
    // scale.
    Platform::Vec2 p1 = AppToScreenPosition(Platform::Vec2{rx + rw, ry + rh});
    return {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
}

} // namespace BaseSystem
