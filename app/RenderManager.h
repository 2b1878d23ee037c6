#pragma once
#include "platform/core/objects/Component.h"
#include "platform/math/RectF.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace BaseSystem
{

/// The coordinate converter of the screen: maps between platform screen
/// positions (pixels, origin bottom-left, y up), screen positions (pixels,
/// origin top-left, y down) and app positions (units of the 1184 × 792 base
/// screen, origin top-left, y down; the base screen is fitted along the
/// screen's proportionally smaller axis and centred on the other). The mapping
/// is computed once, before the service's first frame.
class RenderManager final : public Platform::Component
{
public:
    /// Creates the service object "RenderManager" once; later calls return it.
    static RenderManager& Create();
    /// The service, or nullptr before Create().
    static RenderManager* instance();

    /// App units per screen pixel; 0 until the first frame.
    static float renderingScale();
    /// Extra room on each side in app units (x left/right, y top/bottom; one of them is 0).
    static Platform::Vec2 offset();
    /// The whole screen in app coordinates.
    static Platform::RectF renderingRect();

    /// Screen position (top-left origin) to app position; z is always 0.
    static Platform::Vec3 ScreenToAppPosition(Platform::Vec3 screenPosition);
    /// App position to screen position; z is always 0. Meaningless before the first frame.
    static Platform::Vec3 AppToScreenPosition(Platform::Vec3 appPosi);
    static Platform::Vec2 AppToScreenPosition(Platform::Vec2 appPosi);
    /// Platform position (bottom-left origin, as touches arrive) to app position; z is 0.
    static Platform::Vec3 PlatformToAppPosition(Platform::Vec3 position);
    /// An app-space rectangle to a screen-space one.
    static Platform::RectF MakeScreenRect(float rx, float ry, float rw, float rh);

    /// Keeps the object across scene loads and clears the offset.
    void Awake() override;
    /// Computes scale, offset and rectangle from the screen metrics, once.
    void Start() override;

private:
    void UpdateParameter();
};

} // namespace BaseSystem
