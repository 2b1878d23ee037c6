#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Handle.h"
#include "platform/math/Vec2.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI
{

/// Which axes a joystick reports.
enum class AxisOptions : int32_t
{
    Both = 0,
    Horizontal = 1,
    Vertical = 2,
};

/// A floating on-screen joystick. Its own rectangle is the touch area; when a
/// pointer goes down there, the base (background) appears under it and the
/// knob (handle) follows the pointer within the base's radius. Axes are
/// −1..1: the offset from the base centre over the reach (the base's radius,
/// or a share of the screen's width), clamped to the unit circle, zero inside
/// the dead zone. Driven by pointers through the event system, or directly by
/// SetAxesFromCode.
class Joystick : public PointerHandler
{
public:
    float Horizontal() const;
    float Vertical() const;
    /// (Horizontal(), Vertical()).
    Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    /// The raw input before axis options and snapping.
    Vec2 RawInput() const { return m_input; }

    float HandleRange() const { return m_handleRange; }
    void SetHandleRange(float range) { m_handleRange = range < 0.0f ? 0.0f : range; }
    /// Deflections below this fraction of the radius read as zero.
    float DeadZone() const { return m_deadZone; }
    void SetDeadZone(float deadZone) { m_deadZone = deadZone < 0.0f ? 0.0f : deadZone; }
    /// The drag from the press point that gives full deflection, as a share of the screen's width;
    /// 0 or less: the base's radius.
    float Reach() const { return m_reach; }
    void SetReach(float shareOfWidth) { m_reach = shareOfWidth; }
    /// The drag for full deflection in screen pixels.
    float ReachPixels() const;
    AxisOptions GetAxisOptions() const { return m_axisOptions; }
    void SetAxisOptions(AxisOptions options) { m_axisOptions = options; }
    /// Snapping turns an axis into −1, 0 or 1 (diagonals split at 22.5°–67.5°).
    void SetSnap(bool snapX, bool snapY)
    {
        m_snapX = snapX;
        m_snapY = snapY;
    }
    RectTransform* Background() const { return m_background.Get(); }
    RectTransform* HandleRect() const { return m_handle.Get(); }
    void SetParts(RectTransform* background, RectTransform* handle);
    /// The pointer steering it, or -1.
    int ActivePointer() const { return m_pointerId; }

    /// Steers from code (a computer pilot, the arrow keys): axes clamped to the unit circle, the
    /// base shown where it was last (or at the area's centre) and the knob moved to match.
    /// Ignored while a finger holds the stick.
    void SetAxesFromCode(float horizontal, float vertical);
    /// Ends steering from code and centres the stick.
    void ReleaseFromCode();
    /// Whether code steers it now (SetAxesFromCode since the last release or finger).
    bool IsSteeredFromCode() const { return m_steeredFromCode; }

    uint32_t HandledEvents() const override { return POINTER_DOWN; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerMove(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    /// Hides the base until a pointer goes down.
    void Start() override;

    static void Describe(TypeBuilder<Joystick>& t);

private:
    void UpdateInput(Vec2 screenPosition);
    void SetInput(Vec2 input);
    void ShowBase(bool show);
    float Snap(float value, AxisOptions axis) const;
    /// Base radius in screen pixels.
    float RadiusPixels() const;

    float m_handleRange = 1.0f;
    float m_deadZone = 0.0f;
    float m_reach = 0.0f;
    AxisOptions m_axisOptions = AxisOptions::Both;
    bool m_snapX = false;
    bool m_snapY = false;
    Handle<RectTransform> m_background;
    Handle<RectTransform> m_handle;

    Vec2 m_input;
    Vec2 m_baseCentre; ///< screen pixels
    int m_pointerId = -1;
    bool m_steeredFromCode = false;
};

} // namespace Platform::UI
