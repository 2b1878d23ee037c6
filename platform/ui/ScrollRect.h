#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Handle.h"
#include "platform/math/Vec2.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace Platform::UI
{

/// What happens when the content is dragged past the viewport's edges.
enum class MovementType : int32_t
{
    Unrestricted = 0,
    Elastic = 1, ///< it may go past, with resistance, and springs back
    Clamped = 2, ///< it stops at the edges
};

/// A viewport whose content rectangle can be dragged. Derived views override
/// the drag hooks and call these first. The viewport is this object's
/// rectangle unless one is set.
class ScrollRect : public PointerHandler
{
public:
    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content = content; }
    RectTransform* Viewport() const;
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool vertical) { m_vertical = vertical; }
    MovementType GetMovementType() const { return m_movementType; }
    void SetMovementType(MovementType type) { m_movementType = type; }
    /// Seconds the elastic spring takes to bring the content back.
    float Elasticity() const { return m_elasticity; }
    void SetElasticity(float elasticity) { m_elasticity = elasticity; }
    bool Inertia() const { return m_inertia; }
    void SetInertia(bool inertia) { m_inertia = inertia; }
    /// Fraction of the speed kept after one second of coasting.
    float DecelerationRate() const { return m_decelerationRate; }
    /// Content speed in canvas units per second (inertia).
    Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
    bool IsDragging() const { return m_dragging; }
    /// Listeners get the content's anchored position after every move.
    UiEvent<Vec2>& onValueChanged() { return m_onValueChanged; }
    /// Stops coasting and springing.
    void StopMovement();

    uint32_t HandledEvents() const override { return POINTER_DOWN | POINTER_DRAG; }
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void Start() override;
    /// Coasting, springing back and the drag velocity; every frame.
    void LateUpdate() override;

    static void Describe(TypeBuilder<ScrollRect>& t);

private:
    /// How far the content must move to sit inside the viewport if it moved by `delta` first.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    float CanvasScale() const;

    Handle<RectTransform> m_content;
    Handle<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;

    bool m_dragging = false;
    Vec2 m_pointerStart;
    Vec2 m_contentStart;
    Vec2 m_prevPosition;
    Vec2 m_velocity;
    UiEvent<Vec2> m_onValueChanged;
};

} // namespace Platform::UI
