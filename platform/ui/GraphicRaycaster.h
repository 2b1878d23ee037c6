#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/math/Vec2.h"

#include <vector>

namespace Platform::UI
{

class Graphic;

/// Lets the graphics of the canvas on its object take part in hit tests.
/// A hit is a raycast-target graphic that is drawn, not under a canvas group
/// that blocks no raycasts, and whose rectangle holds the point.
class GraphicRaycaster : public Component
{
public:
    /// Hits on this object's canvas, topmost first (later in the hierarchy draws on top).
    std::vector<Graphic*> Raycast(Vec2 screenPoint) const;
    /// Hits on every root canvas with a raycaster, topmost first: higher sort
    /// order first, then the drawing order within each canvas, reversed.
    static std::vector<Graphic*> RaycastAll(Vec2 screenPoint);

    static void Describe(TypeBuilder<GraphicRaycaster>& t);
};

} // namespace Platform::UI
