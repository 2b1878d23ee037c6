#include "game/hud/UICharaText.h"

#include "platform/core/objects/Transform.h"
#include "platform/render/components/PoseSmoothing.h"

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
        // Where the target is drawn: a label follows the picture, not the last physics step.
        GetTransform().SetPosition(PoseSmoothing::DrawnPositionOf(*target) + m_offset);
}

} // namespace Pellora
