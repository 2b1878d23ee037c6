/*
 * Reads a mower's number off its root object: NpcId gives the computer mower's own Id, and Of adds
 * one, so Id 2 becomes 3 while Id 3 gives -1.
 */
#include "game/round/MowerNumber.h"

#include "game/rivals/NpcObj.h"
#include "platform/core/objects/GameObject.h"

namespace Pellora
{

int MowerNumber::Of(const Platform::GameObject* root)
{
    if (!root)
        return -1;
    if (root->CompareTag("Player"))
        return 0;
    const int id = NpcId(root);
    return id >= 0 && id < MOWERS - 1 ? id + 1 : -1;
}

int MowerNumber::NpcId(const Platform::GameObject* root)
{
    if (!root || !root->CompareTag("NPC"))
        return -1;
    const NpcObj* npc = root->GetComponent<NpcObj>();
    return npc ? npc->Id() : -1;
}

} // namespace Pellora
