/*
 * Picks the words of a hint and decides whether it shows at all. Awake derives the character from
 * the components on the objects tagged "Player" and hands the matching text id to the SetLocalize
 * components under the hint; Start then weighs the saved level against m_untilLevel and
 * deactivates the object once that level is reached.
 */
#include "game/hud/UIFirstRoundsHint.h"

#include "app/services/LocalSaveData.h"
#include "app/services/SetLocalize.h"
#include "game/field/BreakObjectManager.h"
#include "game/mowers/PlayerFencerObj.h"
#include "game/mowers/RotatingBladePlObj.h"
#include "platform/core/objects/GameObject.h"

using namespace Platform;

namespace Pellora
{

void UIFirstRoundsHint::Describe(TypeBuilder<UIFirstRoundsHint>& t)
{
    t.Field("m_untilLevel", &UIFirstRoundsHint::m_untilLevel);
    t.Field("m_mowerTextId", &UIFirstRoundsHint::m_mowerTextId);
    t.Field("m_fencerTextId", &UIFirstRoundsHint::m_fencerTextId);
    t.Field("m_bladeTextId", &UIFirstRoundsHint::m_bladeTextId);
}

// The first tagged object carrying either component decides, with the blade tested before the
// fencer; when none matches, or nothing is tagged, the answer is Mower.
UIFirstRoundsHint::Character UIFirstRoundsHint::PlayersCharacter()
{
    std::vector<GameObject*> players = GameObject::FindGameObjectsWithTag("Player");
    for (const GameObject* player : players)
    {
        if (player->GetComponent<RotatingBladePlObj>())
            return Character::Blade;
        if (player->GetComponent<PlayerFencerObj>())
            return Character::Fencer;
    }
    return Character::Mower;
}

void UIFirstRoundsHint::Awake()
{
    // Before any Start: the words' SetLocalize reads its id when it first shows them.
    const Character character = PlayersCharacter();
    const std::string& id = character == Character::Blade    ? m_bladeTextId
                            : character == Character::Fencer ? m_fencerTextId
                                                             : m_mowerTextId;
    if (id.empty())
        return;
    for (BaseSystem::SetLocalize* words :
         GetGameObject().GetComponentsInChildren<BaseSystem::SetLocalize>(true))
        words->SetTextId(id);
}

void UIFirstRoundsHint::Start()
{
    const MirvoLib::LocalSaveData* save = MirvoLib::LocalSaveData::instance();
    // No save counts as level 0, so the hint shows. With m_untilLevel at 3, levels 0 to 2 keep it
    // and level 3 hides it.
    const int32_t level = save ? save->GetInt(std::string(BreakObjectManager::LEVEL_KEY), 0) : 0;
    if (!ShownAtLevel(level))
        GetGameObject().SetActive(false);
}

} // namespace Pellora
