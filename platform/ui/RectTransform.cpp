/*
 * Turns anchors, pivot, anchored position and size delta into rectangles in canvas units and
 * screen pixels. Nothing is cached: ComputePlacement recurses up through ParentRect to the canvas
 * area and applies PlaceIn on the way back, so a setter takes effect at the next query and a query
 * costs one step per ancestor. CanvasRect and ScreenRect build on that placement, the latter
 * multiplying by the canvas scale factor, while ScreenPointToLocalPoint runs the same mapping
 * backwards.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace Platform::UI
{

namespace
{
Vec2 Mul(Vec2 a, Vec2 b)
{
    return {a.x * b.x, a.y * b.y};
}
} // namespace

void RectTransform::StretchToParent()
{
    m_anchorMin = {0.0f, 0.0f};
    m_anchorMax = {1.0f, 1.0f};
    m_anchoredPosition = {0.0f, 0.0f};
    m_sizeDelta = {0.0f, 0.0f};
}

RectTransform* RectTransform::ParentRect() const
{
    const Transform* parent = GetTransform().Parent();
    if (!parent)
        return nullptr;
    GameObject& p = parent->GetGameObject();
    // A Canvas on the parent is tested before its RectTransform, so top-level elements are placed
    // in the canvas area even when the canvas object has a rectangle of its own.
    if (p.GetComponent<Canvas>())
        return nullptr;
    return p.GetComponent<RectTransform>();
}

Canvas* RectTransform::GetCanvas() const
{
    return Canvas::RootCanvasOf(GetGameObject());
}

RectTransform::Placement RectTransform::CanvasArea(const Canvas* canvas)
{
    Placement area;
    area.size = canvas ? canvas->CanvasSize() : Vec2{};
    return area;
}

RectTransform::Placement RectTransform::ComputePlacement() const
{
    if (const RectTransform* p = ParentRect())
        return PlaceIn(p->ComputePlacement());
    return PlaceIn(CanvasArea(GetCanvas()));
}

// Scale acts about the pivot and stays out of size. In a parent 800 wide at origin 0 and scale 1,
// centred anchors, pivot 0.5 and size delta 100 put the pivot at 400 and the origin at 350; an own
// scale of 2 moves the origin to 300 while size stays 100, and CanvasRect then spans 300 to 500.
RectTransform::Placement RectTransform::PlaceIn(const Placement& parent) const
{
    Vec2 anchorSpan = Mul(m_anchorMax - m_anchorMin, parent.size);
    Vec2 size = anchorSpan + m_sizeDelta;
    // Pivot position in the parent's own coordinates (origin at its lower-left corner).
    Vec2 pivotInParent = Mul(m_anchorMin, parent.size) + Mul(anchorSpan, m_pivot) + m_anchoredPosition;
    Vec3 ls = GetTransform().LocalScale();
    Vec2 ownScale{ls.x, ls.y};
    Placement out;
    out.size = size;
    out.scale = Mul(parent.scale, ownScale);
    out.origin = parent.origin + Mul(parent.scale, pivotInParent - Mul(Mul(m_pivot, size), ownScale));
    return out;
}

RectF RectTransform::Placement::CanvasRect() const
{
    Vec2 a = origin;
    Vec2 b = origin + Mul(size, scale);
    // A negative scale or size puts the far corner below the origin; sorting the corners keeps
    // width and height from going negative.
    float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

RectF RectTransform::Rect() const
{
    Placement p = ComputePlacement();
    return {-m_pivot.x * p.size.x, -m_pivot.y * p.size.y, p.size.x, p.size.y};
}

Vec2 RectTransform::Size() const
{
    return ComputePlacement().size;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    Vec2 parentSize;
    if (const RectTransform* p = ParentRect())
        parentSize = p->ComputePlacement().size;
    else if (Canvas* canvas = GetCanvas())
        parentSize = canvas->CanvasSize();
    // Solves size = span + size delta for the delta: full-stretch anchors in a parent 800 wide and
    // a wanted size of 500 give -300.
    if (axis == Axis::Horizontal)
        m_sizeDelta.x = size - (m_anchorMax.x - m_anchorMin.x) * parentSize.x;
    else
        m_sizeDelta.y = size - (m_anchorMax.y - m_anchorMin.y) * parentSize.y;
}

RectF RectTransform::CanvasRect() const
{
    return ComputePlacement().CanvasRect();
}

RectF RectTransform::ScreenRect() const
{
    RectF r = CanvasRect();
    Canvas* canvas = GetCanvas();
    float s = canvas ? canvas->ScaleFactor() : 1.0f;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const
{
    RectF r = ScreenRect();
    corners[0] = {r.x, r.y, 0.0f};
    corners[1] = {r.x, r.YMax(), 0.0f};
    corners[2] = {r.XMax(), r.YMax(), 0.0f};
    corners[3] = {r.XMax(), r.y, 0.0f};
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const
{
    return ScreenRect().Contains(screenPoint.x, screenPoint.y);
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& localPoint) const
{
    Canvas* canvas = GetCanvas();
    if (!canvas)
        return false;
    float s = canvas->ScaleFactor();
    Placement p = ComputePlacement();
    // These values are divisors below; on failure localPoint is left untouched.
    if (s == 0.0f || p.scale.x == 0.0f || p.scale.y == 0.0f)
        return false;
    Vec2 canvasPoint = screenPoint / s;
    Vec2 own = canvasPoint - p.origin;
    own = {own.x / p.scale.x, own.y / p.scale.y};
    localPoint = own - Mul(m_pivot, p.size);
    return true;
}

Vec2 RectTransform::AnchoredPositionForScreenPoint(const RectTransform& child, Vec2 screenPoint) const
{
    Vec2 local;
    if (!ScreenPointToLocalPoint(screenPoint, local))
        return child.AnchoredPosition();
    // local is relative to this pivot; the child's anchor reference point sits at
    // anchorMin + span × pivot of this rectangle, measured from its lower-left corner.
    Vec2 size = ComputePlacement().size;
    Vec2 childAnchorSpan = Mul(child.m_anchorMax - child.m_anchorMin, size);
    // The reference is measured from this pivot, as local is. In a parent 800 wide with pivot 0.5,
    // a child anchored at the left edge has reference -400, so a point at the parent's pivot
    // (local 0) gives 400.
    Vec2 reference = Mul(child.m_anchorMin, size) + Mul(childAnchorSpan, child.m_pivot) - Mul(m_pivot, size);
    return local - reference;
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t)
{
    t.Field("anchorMin", &RectTransform::m_anchorMin);
    t.Field("anchorMax", &RectTransform::m_anchorMax);
    t.Field("pivot", &RectTransform::m_pivot);
    t.Field("anchoredPosition", &RectTransform::m_anchoredPosition);
    t.Field("sizeDelta", &RectTransform::m_sizeDelta);
}

} // namespace Platform::UI
