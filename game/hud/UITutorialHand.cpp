/*
 * Drives the hand's opacity and position from one running clock, which advances after use, so the
 * first frame draws time 0: alpha 0, at the anchor.
 */
#include "game/hud/UITutorialHand.h"

#include "platform/core/time/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

using namespace Platform;

namespace Pellora
{

void UITutorialHand::Describe(TypeBuilder<UITutorialHand>& t)
{
    t.Field("m_hand", &UITutorialHand::m_hand);
    t.Field("m_animSpeed", &UITutorialHand::m_animSpeed);
    t.Field("m_size", &UITutorialHand::m_size);
    t.Field("m_canvasGroup", &UITutorialHand::m_canvasGroup);
}

void UITutorialHand::Update()
{
    const float t = m_time;
    const float s = m_animSpeed;
    if (UI::CanvasGroup* group = m_canvasGroup.Get())
        group->SetAlpha(Mathf::Clamp01(t));
    // The doubled vertical rate makes the eight: at t * s = pi/2, x is at its full m_size.x while
    // y is back at 0.
    if (UI::RectTransform* hand = m_hand.Get())
        hand->SetAnchoredPosition(Vec2(m_size.x * std::sin(t * s), m_size.y * std::sin(2.0f * t * s)));
    m_time += Platform::Time::DeltaTime();
}

} // namespace Pellora
