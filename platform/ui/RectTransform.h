#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/math/RectF.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace Platform::UI
{

class Canvas;

/// The rectangle of a UI element, placed inside its parent's rectangle by
/// anchors (fractions of the parent), a pivot (fraction of itself), an anchored
/// position (pivot offset from the anchor reference point) and a size delta
/// (size beyond the anchors' span). Units are canvas units, y up; the object's
/// transform contributes its local x/y scale about the pivot (rotation is not
/// used by UI). The parent rectangle is the parent's RectTransform, or the
/// canvas's whole screen when the parent is the canvas (or has none).
///
/// Screen results are pixels with the origin at the bottom-left corner, y up,
/// like the platform's touch positions.
class RectTransform final : public Component
{
public:
    enum class Axis
    {
        Horizontal = 0,
        Vertical = 1,
    };

    Vec2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vec2 v) { m_anchorMin = v; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vec2 v) { m_anchorMax = v; }
    Vec2 Pivot() const { return m_pivot; }
    void SetPivot(Vec2 v) { m_pivot = v; }
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vec2 v) { m_anchoredPosition = v; }
    Vec2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vec2 v) { m_sizeDelta = v; }
    /// Stretches over the whole parent: anchors (0, 0)–(1, 1), position and size delta zero.
    void StretchToParent();
    /// Makes the size along `axis` equal `size` with the current anchors (changes the size delta only).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle relative to the pivot, in this element's own units (as the parent sees it, unscaled).
    RectF Rect() const;
    /// Size in own units (anchors' span of the parent plus the size delta).
    Vec2 Size() const;
    /// The rectangle on its canvas, in canvas units (origin bottom-left of the screen).
    RectF CanvasRect() const;
    /// The rectangle on the screen in pixels.
    RectF ScreenRect() const;
    /// Screen corners in pixels: bottom-left, top-left, top-right, bottom-right (z = 0).
    void GetWorldCorners(Vec3 corners[4]) const;
    /// Whether a screen point (pixels, bottom-left origin) lies inside, edges included.
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    /// A screen point in this rectangle's own units relative to its pivot; false without a canvas.
    bool ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& localPoint) const;
    /// The anchored position that puts `child`'s pivot at `screenPoint`; `child` must be a child of this
    /// rectangle.
    Vec2 AnchoredPositionForScreenPoint(const RectTransform& child, Vec2 screenPoint) const;

    /// The outermost canvas above this element, or nullptr.
    Canvas* GetCanvas() const;
    /// The parent's RectTransform, or nullptr when the parent is the canvas (or not a UI element).
    RectTransform* ParentRect() const;

    /// Maps an element's own coordinates (origin at its rectangle's lower-left) to canvas units.
    struct Placement
    {
        Vec2 origin;
        Vec2 scale{1.0f, 1.0f};
        Vec2 size;
        /// The rectangle in canvas units.
        RectF CanvasRect() const;
    };
    /// This element placed inside a parent placed at `parent`. Walks that pass
    /// placements down the tree (hit tests, drawing) cost one step per element.
    Placement PlaceIn(const Placement& parent) const;
    /// The placement of a canvas's whole area (the parent of its top-level elements).
    static Placement CanvasArea(const Canvas* canvas);

    static void Describe(TypeBuilder<RectTransform>& t);

private:
    Placement ComputePlacement() const;

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition{0.0f, 0.0f};
    Vec2 m_sizeDelta{100.0f, 100.0f};
};

} // namespace Platform::UI
