/*
 * Moves a content rectangle by dragging, coasting and springing back. OnPointerDown zeroes the
 * velocity, OnBeginDrag records the start and OnDrag places the content relative to it. LateUpdate
 * estimates the velocity during the drag, then uses it for inertia or the elastic spring once
 * OnEndDrag clears m_dragging. CalculateOffset supplies the edge correction for both paths, and
 * both write the position through SetContentAnchoredPosition, which notifies listeners.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/time/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Platform::UI
{

namespace
{
// Resistance past the edge: the further out, the less the content follows.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f)
        return 0.0f;
    float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // In a view of 500, a pull of 100 yields about 49.5, and the result stays below the view size
    // however far the pull goes.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}
} // namespace

RectTransform* ScrollRect::Viewport() const
{
    if (RectTransform* v = m_viewport.Get())
        return v;
    return GetComponent<RectTransform>();
}

float ScrollRect::CanvasScale() const
{
    Canvas* canvas = Canvas::RootCanvasOf(GetGameObject());
    float s = canvas ? canvas->ScaleFactor() : 1.0f;
    // OnDrag divides pointer pixels by this, so a factor of zero or less falls back to 1.
    return s > 0.0f ? s : 1.0f;
}

void ScrollRect::StopMovement()
{
    m_velocity = {};
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const
{
    Vec2 offset;
    RectTransform* content = m_content.Get();
    RectTransform* view = Viewport();
    if (!content || !view || m_movementType == MovementType::Unrestricted)
        return offset;
    RectF v = view->CanvasRect();
    RectF c = content->CanvasRect();
    // Bounds are compared in canvas units, which equal the content's
    // anchored-position units while the content's parent is unscaled.
    // A content smaller than the view is treated as view-sized around its pivot.
    auto axis = [&](float cMin, float cSize, float vMin, float vSize, float pivot, float d)
    {
        // The widening makes small content rest by its pivot: 200 wide in a view of 500, it rests
        // at the left edge with pivot 0, centred with 0.5 and at the right edge with 1.
        if (cSize < vSize)
        {
            cMin -= (vSize - cSize) * pivot;
            cSize = vSize;
        }
        cMin += d;
        float cMax = cMin + cSize;
        float minOffset = vMin - cMin;
        float maxOffset = (vMin + vSize) - cMax;
        // Content spanning 0 to 800 in a view of 0 to 500 returns -30 when moved by 30, and 50
        // when moved by -350. Its size is now at least the view's, so gaps at both edges cannot
        // occur together.
        if (minOffset < -0.001f)
            return minOffset;
        if (maxOffset > 0.001f)
            return maxOffset;
        return 0.0f;
    };
    if (m_horizontal)
        offset.x = axis(c.x, c.width, v.x, v.width, content->Pivot().x, delta.x);
    if (m_vertical)
        offset.y = axis(c.y, c.height, v.y, v.height, content->Pivot().y, delta.y);
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position)
{
    RectTransform* content = m_content.Get();
    if (!content)
        return;
    Vec2 current = content->AnchoredPosition();
    if (!m_horizontal)
        position.x = current.x;
    if (!m_vertical)
        position.y = current.y;
    if (position == current)
        return;
    content->SetAnchoredPosition(position);
    m_onValueChanged.Invoke(position);
}

void ScrollRect::OnPointerDown(PointerEventData& e)
{
    (void)e;
    m_velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e)
{
    RectTransform* content = m_content.Get();
    if (!content || !IsActiveAndEnabled())
        return;
    m_dragging = true;
    m_pointerStart = e.position;
    m_contentStart = content->AnchoredPosition();
    m_prevPosition = m_contentStart;
    m_velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& e)
{
    RectTransform* content = m_content.Get();
    if (!m_dragging || !content)
        return;
    Vec2 pointerDelta = (e.position - m_pointerStart) / CanvasScale();
    Vec2 position = m_contentStart + pointerDelta;
    // CalculateOffset reads the bounds where the content is now, so the move is passed relative to
    // the current position, not to the drag start.
    Vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    // The offset has put the content back on the edge; subtracting the resistance lets it out
    // again. An overshoot of 100 (offset -100) in a view of 500 ends about 49.5 past the edge.
    if (m_movementType == MovementType::Elastic)
    {
        RectF view = Viewport() ? Viewport()->CanvasRect() : RectF{};
        if (offset.x != 0.0f)
            position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.0f)
            position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e)
{
    (void)e;
    m_dragging = false;
}

void ScrollRect::Start()
{
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = m_content.Get();
    if (!content)
        return;
    float dt = Time::UnscaledDeltaTime();
    if (dt <= 0.0f)
        return;
    Vec2 position = content->AnchoredPosition();
    Vec2 offset = CalculateOffset({});
    if (!m_dragging && (offset != Vec2{} || m_velocity != Vec2{}))
    {
        for (int axis = 0; axis < 2; ++axis)
        {
            float& p = axis == 0 ? position.x : position.y;
            float& v = axis == 0 ? m_velocity.x : m_velocity.y;
            float off = axis == 0 ? offset.x : offset.y;
            if (m_movementType == MovementType::Elastic && off != 0.0f)
            {
                // SmoothDamp takes v by reference, so content that coasts past an edge enters the
                // spring with its speed.
                p = Mathf::SmoothDamp(p, p + off, v, m_elasticity, dt);
                if (std::fabs(v) < 1.0f)
                    v = 0.0f;
            }
            else if (m_inertia)
            {
                // Raising the rate to dt makes the decay independent of frame length: at 0.135, a
                // speed of 1000 falls to 135 after one second. Decay alone only approaches zero,
                // so the cutoff below ends the coasting.
                v *= std::pow(m_decelerationRate, dt);
                if (std::fabs(v) < 1.0f)
                    v = 0.0f;
                p += v * dt;
            }
            else
            {
                v = 0.0f;
            }
        }
        if (m_movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && m_inertia)
    {
        Vec2 speed = (content->AnchoredPosition() - m_prevPosition) / dt;
        // With dt 0.02 the velocity takes a fifth of the difference each frame, so holding still
        // before release lets it die away. The clamp keeps frames longer than 0.1 seconds from
        // overshooting the measured speed.
        m_velocity = m_velocity + (speed - m_velocity) * Mathf::Clamp01(dt * 10.0f);
    }
    m_prevPosition = content->AnchoredPosition();
}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t)
{
    t.Field("content", &ScrollRect::m_content);
    t.Field("viewport", &ScrollRect::m_viewport);
    t.Field("horizontal", &ScrollRect::m_horizontal);
    t.Field("vertical", &ScrollRect::m_vertical);
    t.Field("movementType", &ScrollRect::m_movementType).EnumNames({"Unrestricted", "Elastic", "Clamped"});
    t.Field("elasticity", &ScrollRect::m_elasticity);
    t.Field("inertia", &ScrollRect::m_inertia);
    t.Field("decelerationRate", &ScrollRect::m_decelerationRate);
}

} // namespace Platform::UI
