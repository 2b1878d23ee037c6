/*
 * Passes the object's current screen rectangle to RenderSystem on every LateUpdate, so a moved
 * element needs no extra call; without a RectTransform nothing is passed.
 */
#include "game/hud/UIKeepLabelsOut.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Application.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace Pellora
{

void UIKeepLabelsOut::LateUpdate()
{
    if (!Application::UpdatesVisuals())
        return;
    if (const UI::RectTransform* rect = GetGameObject().GetComponent<UI::RectTransform>())
        RenderSystem::KeepWorldTextsOut(rect->ScreenRect());
}

} // namespace Pellora
