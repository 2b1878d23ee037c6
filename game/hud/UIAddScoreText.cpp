/*
 * Shows a score as a signed text, switches on its animator and has its own object removed after
 * LIFE_TIME, even if either handle is empty.
 */
#include "game/hud/UIAddScoreText.h"

#include "platform/anim/Animator.h"
#include "platform/core/engine/Engine.h"
#include "platform/render/components/TextMesh.h"

#include <string>

using namespace Platform;

namespace Pellora
{

void UIAddScoreText::Describe(TypeBuilder<UIAddScoreText>& t)
{
    t.Field("m_worldText", &UIAddScoreText::m_worldText);
    t.Field("m_animator", &UIAddScoreText::m_animator);
}

std::string UIAddScoreText::Format(int score)
{
    // Only the plus needs adding, as to_string writes the minus itself; 0 reads "+0".
    return score >= 0 ? "+" + std::to_string(score) : std::to_string(score);
}

void UIAddScoreText::Play(int score)
{
    if (TextMesh* text = m_worldText.Get())
        text->SetText(Format(score));
    if (Animator* animator = m_animator.Get())
        animator->SetEnabled(true);
    Destroy(GetGameObject(), LIFE_TIME);
}

} // namespace Pellora
