#pragma once
#include "app/SystemCanvas.h"
#include "platform/core/objects/Component.h"
#include "platform/core/objects/Handle.h"
#include "platform/math/Vec2.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace Platform
{
class GameObject;
namespace UI
{
class Canvas;
}
} // namespace Platform

namespace BaseSystem
{

/// Result of CheckOverPermissionAspectRatio: which limit the screen's proportions exceed.
enum class OverPermissionAspectResult : int32_t
{
    None = 0,
    HdivV = 1,
    VdivH = 2,
};

/// The system manager, the application frame's root: created by the start-up
/// hook before the first scene, it builds the persistent "BaseSystem" group,
/// creates every application-wide service in a fixed order, computes the screen
/// metrics (ScreenMetrics) and keeps a short window of the heap size. Lives for
/// the whole run.
class SystemManager final : public Platform::Component
{
public:
    /// Sort order of the system canvas (SystemCanvas::SORT_ORDER): above the scenes' canvases.
    static constexpr int32_t SYSTEM_CANVAS_SORT_ORDER = SystemCanvas::SORT_ORDER;
    /// Screen width / height above which CheckOverPermissionAspectRatio reports HdivV.
    static constexpr float PERMISSION_H_DIV_V_ASPECT_RATIO = 1.7827778f;
    /// Screen height / width above which CheckOverPermissionAspectRatio reports VdivH.
    static constexpr float PERMISSION_V_DIV_H_ASPECT_RATIO = 0.755f;
    /// Length of the heap-size window in scaled seconds (closes when strictly exceeded).
    static constexpr float GC_CHECK_WINDOW = 3.0f;
    /// The minimum's start value at each window reset, so the first sample always replaces it.
    static constexpr int64_t GC_MIN_START = 9999999999LL;

    /// Creates the manager (and with it every service) once; later calls return it.
    static SystemManager& Create();
    /// The manager, or nullptr before Create() has returned (no search).
    static SystemManager* Instance();

    /// Sets the optional callback run at the end of every frame step (nullptr clears it).
    void SetDoUpdate(std::function<void()> callback) { m_doUpdate = std::move(callback); }
    /// Reparents `object` under "BaseSystem", keeping its world placement; ignores nullptr.
    void AddToSystemGroup(Platform::GameObject* object);
    /// The group object "BaseSystem", or nullptr once it is gone.
    Platform::GameObject* SystemGroupObject() const { return m_systemGroupObject.Get(); }
    /// True when an active object `name` exists directly under an object named "Olvex".
    static bool IsExistSceneNode(std::string_view name);

    /// Smallest heap size (bytes) seen in the current window.
    static int64_t gcMinUseMemorySize();
    /// Largest heap size (bytes) seen in the current window.
    static int64_t gcMaxUseMemorySize();

    // -- screen metrics: the manager's names for the values of ScreenMetrics, which the rest of the
    // frame reads (all 0 until the first UpdateScreenSize) --

    /// ScreenMetrics::NativeScreenSize (pixels at start-up).
    static Platform::Vec2 NativeScreenSize();
    /// ScreenMetrics::BaseScreenSize, (1184, 792).
    static Platform::Vec2 BaseScreenSize();
    /// ScreenMetrics::SetBaseScreenSize.
    static void SetBaseScreenSize(Platform::Vec2 size);
    /// ScreenMetrics::BaseScreenHalfSize.
    static Platform::Vec2 BaseScreenHalfSize();
    /// ScreenMetrics::BaseAspect (1.49).
    static float BaseAspect();
    /// ScreenMetrics::SetBaseAspect.
    static void SetBaseAspect(float aspect);
    /// ScreenMetrics::ScreenSize (pixels now).
    static Platform::Vec2 ScreenSize();
    /// ScreenMetrics::ScreenHalfSize.
    static Platform::Vec2 ScreenHalfSize();
    /// ScreenMetrics::ScreenAspect.
    static float ScreenAspect();
    /// ScreenMetrics::AdjustScale.
    static Platform::Vec2 AdjustScale();
    /// ScreenMetrics::AdjustInvScale.
    static Platform::Vec2 AdjustInvScale();
    /// ScreenMetrics::AdjustScaleValue.
    static float AdjustScaleValue();
    /// ScreenMetrics::AdjustScaleInvValue.
    static float AdjustScaleInvValue();
    /// The screen-overlay canvas the fader draws on (SystemCanvas::Canvas()); nullptr before start-up.
    static Platform::UI::Canvas* systemCanvas();

    /// Recomputes the metrics (ScreenMetrics::Update) from the platform's screen size and writes AppEnv's
    /// letter-box direction.
    void UpdateScreenSize();
    /// Compares the screen's proportions with the two permitted limits (strictly).
    OverPermissionAspectResult CheckOverPermissionAspectRatio() const;

    /// Start-up sequence (runs inside AddComponent, from Create()).
    void Awake() override;
    /// Heap window, screen metrics, DoUpdate; every frame.
    void Update() override;

private:
    void ResetGcMemoryProfile();
    void CreateSystemCanvas();

    Platform::Handle<Platform::GameObject> m_systemGroupObject;
    std::function<void()> m_doUpdate;
};

} // namespace BaseSystem
