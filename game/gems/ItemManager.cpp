/*
 * Makes an item from the first template entry of the wanted type, counts it with the game manager
 * and throws it. The item hangs under this manager's transform and takes only its position from
 * the given parent.
 */
#include "game/gems/ItemManager.h"

#include "game/round/GameManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Random.h"
#include "platform/physics/Rigidbody.h"

using namespace Platform;

namespace Pellora
{

void ItemManager::ItemObj::Describe(TypeBuilder<ItemObj>& t)
{
    t.Field("templateObj", &ItemObj::templateObj);
    t.Field("type", &ItemObj::type).EnumNames({"Gem"});
}

void ItemManager::Describe(TypeBuilder<ItemManager>& t)
{
    t.Field("m_itemObjs", &ItemManager::m_itemObjs);
}

void ItemManager::PopItem(ItemType type, Transform& parent, Vec3 popVec)
{
    const ItemObj* entry = nullptr;
    for (const ItemObj& e : m_itemObjs)
        if (e.type == type)
        {
            entry = &e;
            break;
        }
    if (!entry)
        return;
    GameObject* item = Instantiate(entry->templateObj, &GetTransform());
    if (!item)
        return;
    // Counted only once the instance exists, so a failed creation leaves the tally alone.
    if (GameManager* game = GameManager::Instance())
        game->CountGemPopped();
    item->GetTransform().SetPosition(parent.Position());
    // Drawn one by one: the order x, y, z is part of the sequence.
    const int x = Random::Range(-180, 180);
    const int y = Random::Range(-180, 180);
    const int z = Random::Range(-180, 180);
    item->GetTransform().SetRotation(
        Quat::Euler(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
    // popVec is not normalised here, so its length scales the throw: a level vector of length 1
    // gives an impulse of 7 across and 3 up.
    if (Rigidbody* body = item->GetComponent<Rigidbody>())
        body->AddForce(Vec3::Up() * UP_IMPULSE + popVec * FORWARD_IMPULSE, ForceMode::Impulse);
}

} // namespace Pellora
