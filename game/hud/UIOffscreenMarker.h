#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

#include <vector>

namespace Platform::UI
{
class Canvas;
class RectTransform;
} // namespace Platform::UI

namespace Pellora
{

class GameManager;

/// A marker at the screen's edge for a mower out of sight: it sits where the
/// line from the middle of the screen towards the mower leaves the screen
/// (inset from the edges and from the HUD bar at the top), and its arrow
/// points the way. Hidden while the mower is on screen, and outside the round
/// (before the start and after the end). Two markers that would overlap (two
/// rivals in about the same direction) are slid apart along the edge. Lives on a UI object whose parent spans
/// the whole canvas.
class UIOffscreenMarker : public Platform::Component
{
public:
    /// First frame: takes the game flow controller.
    void Start() override;
    /// After the camera has moved: shows, places and points the marker, or hides it.
    void LateUpdate() override;

    /// Whether the marker shows now.
    bool IsShown() const { return m_isShown; }
    void SetTarget(Platform::Transform* target) { m_target = target; }

    /// Where the marker goes for a target at `target` (screen pixels, origin
    /// bottom-left; `behind` when it is behind the camera) on a `screen`-sized
    /// screen whose placement area is inset by `insetMin` (left, bottom) and
    /// `insetMax` (right, top): the point where the ray from the area's middle
    /// towards the target meets the area's edge. `direction` gets the ray's unit direction.
    static Platform::Vec2 EdgePoint(Platform::Vec2 target, bool behind, Platform::Vec2 screen,
                                    Platform::Vec2 insetMin, Platform::Vec2 insetMax,
                                    Platform::Vec2& direction);

    /// Moves `at` (a marker's middle, canvas units) along the edge it sits on, towards the
    /// edge's middle `edgeMiddle`, until a box of `size` there overlaps none of `taken` (their middles).
    static Platform::Vec2 AwayFrom(Platform::Vec2 at, Platform::Vec2 size, Platform::Vec2 edgeMiddle,
                                   bool verticalEdge, const std::vector<Platform::Vec2>& taken);

    static void Describe(Platform::TypeBuilder<UIOffscreenMarker>& t);

private:
    void Show(bool shown);
    /// The root canvas the marker sits on, found once.
    const Platform::UI::Canvas* RootCanvas();
    /// The middles of the markers already placed this frame (their size is this one's).
    static std::vector<Platform::Vec2>& PlacedThisFrame();

    Platform::Handle<Platform::Transform> m_target;
    /// What shows and hides (a child, so this component keeps running).
    Platform::Handle<Platform::GameObject> m_body;
    /// The arrow: moved out from the marker's middle towards the target, just past
    /// the marker's own rectangle, and turned to point there.
    Platform::Handle<Platform::UI::RectTransform> m_arrow;
    /// Canvas units between the marker's rectangle and the arrow's middle.
    float m_arrowGap = 16.0f;
    /// Height above the target's origin that counts as its place (its middle, not its wheels).
    float m_targetHeight = 1.0f;
    /// Canvas units kept free at the left and bottom, and at the right and top (the HUD bar).
    Platform::Vec2 m_insetMin{100.0f, 72.0f};
    Platform::Vec2 m_insetMax{100.0f, 150.0f};
    /// Canvas units at the top that the HUD bar covers: a mower there counts as out of sight.
    float m_hudHeight = 110.0f;
    Platform::Handle<GameManager> m_game;
    Platform::Handle<Platform::UI::Canvas> m_canvas;
    Platform::Handle<Platform::UI::RectTransform> m_rect;
    bool m_isShown = true;
};

} // namespace Pellora
