#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Vec3.h"

#include <cstdint>
#include <vector>

namespace Platform
{
class Collider;
}

namespace Pellora
{

class GameManager;

/// A gem on the field (this component sits on the child of the gem's root that
/// carries its trigger volume; the parent is the whole gem). It cannot be taken
/// in its first moments, lies for a few seconds, then shrinks away within 1 s;
/// at the end of the game every gem shrinks away, and none can be taken any
/// more. The first mower to touch it takes it, with its blade or its body. With
/// "m_attractRadius" set, a gem that can be taken drifts to the nearest mower
/// passing within that distance of it, so a near miss still takes it.
class ItemObj : public Platform::Component
{
public:
    /// Seconds the pick-up effect lives.
    static constexpr float EFFECT_LIFETIME = 4.0f;
    /// Where the pick-up effect sits on the mower that took the gem.
    static constexpr Platform::Vec3 EFFECT_OFFSET{0.0f, 0.6f, 0.0f};

    /// First frame: takes the game flow controller and the full size.
    void Start() override;
    /// Every frame: cool-down, lifetime and shrink-out.
    void Update() override;
    /// Every physics step: the drift toward a mower close by.
    void FixedUpdate() override;
    /// Every physics step while a collider stays in the trigger: the pick-up test.
    void OnTriggerStay(Platform::Collider& other) override;

    /// Scores the gem for `user` (the mower's transform), plays the effect there, removes the gem.
    void Break(Platform::Transform& user);
    /// Whether it can be taken now (cooled down, not taken, the ranking not yet fixed).
    bool CanBeTaken() const;

    static void Describe(Platform::TypeBuilder<ItemObj>& t);

private:
    int32_t m_score = 0;
    Platform::TemplateRef m_effect;
    float m_coolTime = 0.5f;
    Platform::Handle<GameManager> m_gameManager;
    float m_endTime = 0.0f;
    Platform::Vec3 firstScele;
    float m_activTime = 0.0f;
    float m_existenceTime = 5.0f;
    bool m_isTaken = false;
    /// The drift: reach from a mower's origin (0: none) and the speed it pulls at, units a second.
    float m_attractRadius = 0.0f;
    float m_attractSpeed = 7.0f;
    std::vector<Platform::Handle<Platform::Transform>> m_mowers;
};

} // namespace Pellora
