#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Vec3.h"

#include <cstdint>

namespace Platform
{
class Rigidbody;
}

namespace Pellora
{

class BreakObjectManager;
class GameManager;
class RotatingBladePlObj;

/// Plays the spinning blade by itself, through flicks on the screen only, as
/// a player would: whenever the blade has nearly stopped it looks round for the
/// way with the most standing grass within a flick's reach and flicks that way,
/// hard enough to carry the blade to the last tile of it. The flicks go in as
/// input (touches on a phone, mouse drags elsewhere), so the input manager
/// recognises them as it would a finger's. On in headless runs and with
/// --autopilot; sits on the blade.
class BladeAutopilot : public Platform::Component
{
public:
    /// The blade is flicked again once it moves slower than this (units per second).
    static constexpr float REST_SPEED = 2.5f;
    /// Ways looked at round the blade, and how far along each.
    static constexpr int DIRECTIONS = 16;
    static constexpr float REACH = 9.0f;
    /// Frames of one flick: the shortest stroke the input manager takes as a flick.
    static constexpr int FLICK_FRAMES = 5;
    /// How far a flicked blade slides on the field: about TRAVEL_PER_SPEED x its start speed
    /// less TRAVEL_LOSS (ground friction), in world units.
    static constexpr float TRAVEL_PER_SPEED = 0.53f;
    static constexpr float TRAVEL_LOSS = 0.6f;
    /// The start speed (units per second) that carries a flicked blade `travel` world units.
    static float LaunchSpeed(float travel) { return (travel + TRAVEL_LOSS) / TRAVEL_PER_SPEED; }

    /// Before the first frame: finds the blade, its body and the field; off when not wanted.
    void Start() override;
    /// Every frame while the game runs: a new flick when the blade rests and no flick is under way.
    void Update() override;

    /// The world point of the last flick's aim.
    Platform::Vec3 Aim() const { return m_aim; }
    /// Flicks made so far.
    int32_t Flicks() const { return m_flicks; }

    static void Describe(Platform::TypeBuilder<BladeAutopilot>& t);

private:
    /// The way with the most standing grass and how far its last tile lies; false when none is in reach.
    bool ChooseWay(Platform::Vec3 from, Platform::Vec3& direction, float& distance) const;
    /// Puts a flick in as input that gives the blade the velocity change `change` (world units per second).
    void Flick(Platform::Vec3 change);

    uint32_t m_layerMask = 1u << 8;
    bool m_alwaysOn = false;

    Platform::Handle<GameManager> m_game;
    Platform::Handle<BreakObjectManager> m_field;
    Platform::Handle<RotatingBladePlObj> m_blade;
    Platform::Handle<Platform::Rigidbody> m_body;
    float m_cutRadius = 1.0f;
    int m_framesUntilLanded = 0;
    Platform::Vec3 m_aim;
    int32_t m_flicks = 0;
};

} // namespace Pellora
