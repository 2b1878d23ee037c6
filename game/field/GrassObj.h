#pragma once
#include "game/field/FieldLink.h"
#include "platform/core/data/ComponentRegistry.h"

#include <cstdint>

namespace Platform
{
class Collider;
}

namespace Pellora
{

class BreakObjectManager;

/// One tile of the field, grass or flower. A mower's blade (a collider tagged
/// "Cutter") cuts it: the standing view gives way to the cut view, the mower
/// at the root of the blade scores, a grass tile sometimes throws out a gem,
/// and unless told otherwise the tile grows back a few seconds later. Grass
/// tiles keep the field builder's count; flowers never count. Once a played
/// game has finished nothing more is cut.
/// Costs nothing per frame while nobody touches it (no per-frame callback).
class GrassObj final : public Platform::Component
{
public:
    /// Plain settings only: templates of it are copied (CopiedFromTemplates).
    using CopiedFromTemplates = GrassObj;

    enum class GrassType : int32_t
    {
        Normal = 0,
        Flower = 1,
    };

    /// Chance that a cut grass tile throws out a gem.
    static constexpr float GEM_CHANCE = 0.05f;
    /// Seconds the cut effect lives.
    static constexpr float EFFECT_LIFETIME = 1.5f;
    /// Seconds of the regrowth rise, and how far below its home the standing view starts it.
    static constexpr float RESPAWN_RISE_TIME = 1.0f;
    static constexpr float RESPAWN_DEPTH = 5.0f;

    /// First frame: shows the standing view and hides the cut view.
    void Start() override;
    /// Every physics step while a collider stays in the trigger volume: the cut.
    void OnTriggerStay(Platform::Collider& other) override;
    /// Takes a grass tile off the count.
    void OnDestroy() override;

    /// Switches to the cut state: count, views, effect, collider off.
    void Break();
    /// The delayed "Respawn" call: starts the regrowth rise.
    void Respawn();
    /// The regrowth: the standing view rises out of the ground in 1 s, then the tile stands again.
    Platform::Task Co_Respawn();

    bool IsBroken() const { return m_isBroken; }
    GrassType Type() const { return m_type; }
    void SetType(GrassType type) { m_type = type; }
    int32_t Score() const { return m_score; }

    /// Called by the field builder that placed the tile: the count and the grid it reports to.
    void AttachToField(BreakObjectManager& field);
    /// Called by the field builder when it destroys the tile under a flower; true the first time.
    bool MarkRemovedByField();

    static void Describe(Platform::TypeBuilder<GrassObj>& t);

private:
    /// How far a flower's collider reaches from `at` on the ground plane.
    float FlowerReach(Platform::Vec3 at) const;

    GrassType m_type = GrassType::Normal;
    Platform::Handle<Platform::GameObject> m_normal;
    Platform::Handle<Platform::GameObject> m_broken;
    Platform::TemplateRef m_effect;
    Platform::Handle<Platform::Collider> m_collider;
    int32_t m_score = 0;
    bool m_isBroken = false;
    float m_reTime = 5.0f;
    bool m_isRespawn = true;

    FieldLink m_field;
};

} // namespace Pellora
