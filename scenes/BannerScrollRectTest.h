#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Handle.h"
#include "platform/ui/RectTransform.h" // ScrollRect.h needs it complete
#include "platform/ui/ScrollRect.h"

#include <vector>

namespace Pellora
{

/// A horizontal banner carousel on a scroll view. The banners are the direct
/// children of the content rectangle, side by side. A toggle among the view's
/// children switches between flick mode (dragging off; a flick inside the
/// view moves one banner) and drag mode (free drag; the end of a drag snaps
/// to a banner). Every move to a banner is an AUTO_MOVE_TIME animation.
class BannerScrollRectTest : public Platform::UI::ScrollRect
{
public:
    static constexpr float BANNER_WIDTH = 190.0f;
    /// Gap between banners and margin at both ends of the row.
    static constexpr int CONTENT_SPACE = 5;
    /// Pitch of the banners.
    static constexpr float BANNER_RANGE_WIDTH = BANNER_WIDTH + CONTENT_SPACE;
    /// Length of a snap animation, in seconds.
    static constexpr float AUTO_MOVE_TIME = 0.2f;
    /// Content x of banner 0; banner i is centred at −BANNER_RANGE_WIDTH × i + START_POSITION_X.
    static constexpr float START_POSITION_X = -100.0f;

    /// The banner a content x belongs to: x ÷ −BANNER_RANGE_WIDTH, truncated toward zero (not clamped).
    static int BannerIndexAt(float contentX);
    /// The content x that centres banner `index`.
    static float BannerPosition(int index);

    /// Flick mode on (true) or drag mode; the view's own image takes pointers only in drag mode.
    void OnChangeToggle(bool value);
    bool IsFlickScroll() const { return m_isFlickScroll; }
    /// Whether a snap animation runs.
    bool IsAutoMove() const { return m_autoMoveTask.IsRunning(); }
    /// Stops a running snap animation and starts one to banner `index`.
    void StartAutoMove(int index);
    /// Stops a running snap animation.
    void StopAutoMove();
    /// The snap animation: linear from the content's position to banner `index` in AUTO_MOVE_TIME.
    Platform::Task Co_AutoMove(int index);
    /// The banners, in child order (set up before the first frame).
    const std::vector<Platform::Handle<Platform::GameObject>>& Banners() const { return m_bannerList; }

    /// The scroll view's start, then the toggle, the layout, the banner list and the content width.
    void Start() override;
    /// Flick mode: a flick inside the view moves to the next or previous banner.
    void Update() override;
    /// Drag mode: a drag stops the snap animation.
    void OnBeginDrag(Platform::UI::PointerEventData& e) override;
    /// Drag mode: the end of a drag snaps to the banner under the content's position.
    void OnEndDrag(Platform::UI::PointerEventData& e) override;

    static void Describe(Platform::TypeBuilder<BannerScrollRectTest>& t);

private:
    Platform::Handle<Platform::UI::RectTransform> m_uiRect;
    std::vector<Platform::Handle<Platform::GameObject>> m_bannerList;
    Platform::TaskHandle m_autoMoveTask;
    bool m_isFlickScroll = true;
};

} // namespace Pellora
