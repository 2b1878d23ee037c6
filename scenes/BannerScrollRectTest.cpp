/*
 * Moves a row of banners by flicks or by free drags that end in a snap, with m_isFlickScroll
 * choosing which input acts. Start measures the row and reads the toggle. After that Update
 * (flicks) and OnEndDrag (drags) turn the content's x into a banner index and pass a target to
 * Co_AutoMove. Both keep the animation in m_autoMoveTask, which Update checks before it takes
 * another flick.
 */
#include "scenes/BannerScrollRectTest.h"

#include "app/input/InputManager.h"
#include "platform/core/time/Time.h"
#include "platform/math/Vec2.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

using namespace Platform;

namespace Pellora
{

int BannerScrollRectTest::BannerIndexAt(float contentX)
{
    // Resting positions lie about half a pitch into each banner's range, so truncation picks
    // roughly the nearer banner: x = -380 gives 1.95, banner 1, and x = -400 gives 2.05, banner 2.
    return static_cast<int>(contentX / -BANNER_RANGE_WIDTH);
}

float BannerScrollRectTest::BannerPosition(int index)
{
    return static_cast<float>(index) * -BANNER_RANGE_WIDTH + START_POSITION_X;
}

void BannerScrollRectTest::OnChangeToggle(bool value)
{
    m_isFlickScroll = value;
    // Without a hit on the view's own image no drag can begin: that is what switches dragging off.
    if (UI::Image* image = GetComponent<UI::Image>())
        image->SetRaycastTarget(!m_isFlickScroll);
}

void BannerScrollRectTest::StartAutoMove(int index)
{
    StopAutoMove();
    m_autoMoveTask = StartCoroutine(Co_AutoMove(index));
}

void BannerScrollRectTest::StopAutoMove()
{
    StopCoroutine(m_autoMoveTask);
}

Task BannerScrollRectTest::Co_AutoMove(int index)
{
    UI::RectTransform* content = Content();
    if (!content)
        co_return;
    // The drag's inertia would carry the content on past the banner it snaps to.
    StopMovement();
    Handle<UI::RectTransform> target(content);
    Vec2 start = content->AnchoredPosition();
    Vec2 end(BannerPosition(index), start.y);
    float elapsed = 0.0f;
    while (true)
    {
        // The content can be destroyed while the coroutine waits for a frame, so the handle is
        // checked again after every wait.
        if (!target)
            co_return;
        elapsed += Time::DeltaTime();
        if (elapsed >= AUTO_MOVE_TIME)
        {
            // Sets the exact end instead of a blend beyond 1, so an uneven last frame cannot leave
            // the content off its banner.
            target->SetAnchoredPosition(end);
            m_autoMoveTask.Reset();
            co_return;
        }
        target->SetAnchoredPosition(Vec2::Lerp(start, end, elapsed / AUTO_MOVE_TIME));
        co_await WaitForNextFrame{};
    }
}

void BannerScrollRectTest::Start()
{
    ScrollRect::Start();
    m_uiRect = GetComponent<UI::RectTransform>();

    if (UI::Toggle* toggle = GetGameObject().GetComponentInChildren<UI::Toggle>())
    {
        // The listener holds a handle, not a raw pointer, because the toggle may call it after
        // this view is gone.
        Handle<BannerScrollRectTest> self(this);
        toggle->onValueChanged().AddListener(
            [self](bool value)
            {
                if (BannerScrollRectTest* view = self.Get())
                    view->OnChangeToggle(value);
            });
        // Applies the toggle's present state at once; it overrides the described m_isFlickScroll.
        OnChangeToggle(toggle->IsOn());
    }

    UI::RectTransform* content = Content();
    if (!content)
        return;
    if (auto* layout = content->GetComponent<UI::HorizontalLayoutGroup>())
    {
        layout->GetPadding().left = CONTENT_SPACE;
        layout->GetPadding().right = CONTENT_SPACE;
        layout->SetSpacing(static_cast<float>(CONTENT_SPACE));
    }
    m_bannerList.clear();
    // Inactive children are left out, as they would widen the content and raise the index limit in
    // Update.
    for (Transform* child : content->GetTransform().Children())
        if (child->GetGameObject().ActiveInHierarchy())
            m_bannerList.emplace_back(&child->GetGameObject());
    // Each pitch covers one banner and one gap, and the extra CONTENT_SPACE is the remaining
    // margin: three banners give 3 × 195 + 5 = 590.
    content->SetSizeWithCurrentAnchors(UI::RectTransform::Axis::Horizontal,
                                       static_cast<float>(m_bannerList.size()) * BANNER_RANGE_WIDTH +
                                           static_cast<float>(CONTENT_SPACE));
}

void BannerScrollRectTest::Update()
{
    BaseSystem::InputManager* input = BaseSystem::InputManager::instance();
    UI::RectTransform* rect = m_uiRect.Get();
    UI::RectTransform* content = Content();
    if (!m_isFlickScroll || !input || !rect || !content || IsAutoMove())
        return;
    int type = input->GetFlickAngleType(*rect, 2, true);
    if (type < 0)
        return;
    int index = BannerIndexAt(content->AnchoredPosition().x);
    int count = static_cast<int>(m_bannerList.size());
    // A flick past either end does nothing: with three banners at index 2, type 1 tests 3 < 3 and
    // fails.
    if (type == 1 && index + 1 < count)
        StartAutoMove(index + 1);
    else if (type == 0 && index - 1 >= 0)
        StartAutoMove(index - 1);
}

void BannerScrollRectTest::OnBeginDrag(UI::PointerEventData& e)
{
    ScrollRect::OnBeginDrag(e);
    if (!m_isFlickScroll)
        StopAutoMove();
}

void BannerScrollRectTest::OnEndDrag(UI::PointerEventData& e)
{
    ScrollRect::OnEndDrag(e);
    UI::RectTransform* content = Content();
    if (m_isFlickScroll || !content)
        return;
    // Not clamped: past the first banner the view's own elasticity brings the content back.
    StopAutoMove();
    // A release at x = -300 gives index 1 and a move to -295.
    m_autoMoveTask = StartCoroutine(Co_AutoMove(BannerIndexAt(content->AnchoredPosition().x)));
}

void BannerScrollRectTest::Describe(TypeBuilder<BannerScrollRectTest>& t)
{
    t.Base<UI::ScrollRect>();
    t.Field("m_isFlickScroll", &BannerScrollRectTest::m_isFlickScroll);
}

} // namespace Pellora
