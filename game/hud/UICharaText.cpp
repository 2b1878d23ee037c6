#include "game/hud/UICharaText.h"

#include "platform/core/objects/Transform.h"

using namespace Platform;

namespace Pellora
{

void UICharaText::Describe(TypeBuilder<UICharaText>& t)
{
    t.Field("m_target", &UICharaText::m_target);
    t.Field("m_offset", &UICharaText::m_offset);
}

void UICharaText::Update()
{
    if (Transform* target = m_target.Get())
        GetTransform().SetPosition(target->Position() + m_offset);
}

} // namespace Pellora
