#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec2.h"

namespace Platform::UI
{

class Canvas;
class RectTransform;

/// Something drawn on a canvas inside its object's RectTransform (added on
/// wake-up if the object has none). Enabled state = Component::Enabled.
class Graphic : public Component
{
public:
    Rgba Color() const { return m_color; }
    void SetColor(Rgba color) { m_color = color; }
    /// Whether hit tests may stop at this graphic (and so catch touches meant for what lies below).
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    RectTransform& GetRectTransform() const;
    /// The outermost canvas above this graphic, or nullptr.
    Canvas* GetCanvas() const;
    /// Drawn at all: enabled, object active, under a canvas.
    bool IsDrawn() const;
    /// The colour's alpha times every canvas group's alpha above it.
    float EffectiveAlpha() const;
    /// Whether a hit test at `screenPoint` (pixels, bottom-left origin) stops here.
    bool Raycast(Vec2 screenPoint) const;

    void Awake() override;
    static void Describe(TypeBuilder<Graphic>& t);

protected:
    Graphic() = default;

private:
    Rgba m_color = Rgba::White();
    bool m_raycastTarget = true;
};

} // namespace Platform::UI
