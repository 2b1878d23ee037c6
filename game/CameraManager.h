#pragma once
#include "app/SingletonComponent.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/math/Vec3.h"

namespace Pellora
{

/// The game camera's controller: keeps the camera (this object) at a fixed
/// world offset from the player's mower and aims it near the mower. It never
/// turns with the mower, so the joystick's axes stay the world's x and z.
class CameraManager : public BaseSystem::SingletonComponent<CameraManager>
{
public:
    /// Every physics step: position = followed + offset, aimed at followed + look offset.
    void FixedUpdate() override;

    /// The object followed (the player's mower), or nullptr.
    Platform::Transform* Player() const { return m_player.Get(); }
    void SetPlayer(Platform::Transform* player) { m_player = player; }
    /// Camera position relative to the followed object, in world axes.
    Platform::Vec3 Offset() const { return m_offset; }
    void SetOffset(Platform::Vec3 offset) { m_offset = offset; }
    /// Aim point relative to the followed object, in world axes.
    Platform::Vec3 LookOffset() const { return m_lookOffset; }
    void SetLookOffset(Platform::Vec3 offset) { m_lookOffset = offset; }

    static void Describe(Platform::TypeBuilder<CameraManager>& t);

private:
    Platform::Handle<Platform::Transform> m_player;
    Platform::Vec3 m_offset;
    Platform::Vec3 m_lookOffset;
};

} // namespace Pellora
