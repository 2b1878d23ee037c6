#include "game/CameraManager.h"

#include "platform/core/Transform.h"

using namespace Platform;

namespace Pellora
{

void CameraManager::Describe(TypeBuilder<CameraManager>& t)
{
    t.Field("m_player", &CameraManager::m_player);
    t.Field("m_offset", &CameraManager::m_offset);
    t.Field("m_lookOffset", &CameraManager::m_lookOffset);
}

void CameraManager::FixedUpdate()
{
    Transform* player = m_player.Get();
    if (!player)
        return; // the mower is gone (scene unloading); keep the last view
    Vec3 followed = player->Position();
    Transform& camera = GetTransform();
    camera.SetPosition(followed + m_offset);
    // With both offsets equal there is no direction to look along; LookAt keeps the old aim.
    camera.LookAt(followed + m_lookOffset, Vec3::Up());
}

} // namespace Pellora
