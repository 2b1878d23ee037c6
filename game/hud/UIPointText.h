#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Vec3.h"

#include <cstdint>

namespace Platform
{
class TextMesh;
}

namespace Pellora
{

class GameManager;

/// A score label in the world over one mower: follows it at an offset, faces
/// the camera and shows that mower's total score every frame.
class UIPointText : public Platform::Component
{
public:
    /// First frame: takes the follow camera and the game flow controller.
    void Start() override;
    /// Every frame: position, facing, text.
    void Update() override;

    /// Mower number: 0 the player, 1..3 the computer mowers whose Id is 0..2.
    int32_t Num() const { return m_num; }
    void SetNum(int32_t num) { m_num = num; }
    void SetTarget(Platform::Transform* target) { m_target = target; }
    void SetOffset(Platform::Vec3 offset) { m_offset = offset; }

    static void Describe(Platform::TypeBuilder<UIPointText>& t);

private:
    Platform::Handle<Platform::Transform> m_camera;
    int32_t m_num = 0;
    Platform::Handle<Platform::TextMesh> m_worldText;
    Platform::Handle<GameManager> m_gameManager;
    Platform::Handle<Platform::Transform> m_target;
    Platform::Vec3 m_offset;
    int32_t m_shownScore = 0; ///< the score the text shows, so the text is rebuilt only on change
    bool m_hasShown = false;
};

} // namespace Pellora
