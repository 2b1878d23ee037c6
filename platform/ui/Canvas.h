#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/math/RectF.h"
#include "platform/math/Vec2.h"

#include <vector>

namespace Platform::UI
{

/// How a canvas is placed. Only screen-space overlay canvases are drawn over
/// the 3D view and hit-tested; the others are kept as data.
enum class RenderMode : int32_t
{
    ScreenSpaceOverlay = 0,
    ScreenSpaceCamera = 1,
    WorldSpace = 2,
};

/// The root of a UI hierarchy. Its rectangle is the whole screen in canvas
/// units (screen pixels ÷ ScaleFactor), origin at the bottom-left corner, y up.
/// Canvases with a higher sort order are drawn over (and hit before) lower ones.
class Canvas final : public Component
{
public:
    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    /// Screen pixels per canvas unit: the CanvasScaler's factor on this object, else 1.
    float ScaleFactor() const;
    /// The screen in canvas units.
    Vec2 CanvasSize() const;
    /// False for a canvas nested under another one (its graphics belong to the outer canvas).
    bool IsRootCanvas() const;
    /// The outermost canvas at or above `object`, or nullptr.
    static Canvas* RootCanvasOf(const GameObject& object);

    /// Live root canvases, lowest sort order first (creation order among equals).
    static std::vector<Canvas*> AllRootCanvases();

    void Awake() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<Canvas>& t);

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
};

} // namespace Platform::UI
