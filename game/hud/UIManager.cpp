/*
 * Exposes the HUD object list to scene data as m_uiObjs.
 */
#include "game/hud/UIManager.h"

using namespace Platform;

namespace Pellora
{

void UIManager::Describe(TypeBuilder<UIManager>& t)
{
    t.Field("m_uiObjs", &UIManager::m_uiObjs);
}

} // namespace Pellora
