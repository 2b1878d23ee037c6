#pragma once
#include "game/rivals/RivalRace.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Vec3.h"

#include <vector>

namespace Platform::UI
{
class Joystick;
}

namespace Pellora
{

class BreakObjectManager;
class GameManager;
class GrassObj;
class PlayerObj;

/// Drives the player's character by itself through the joystick's axes only
/// (the character is never moved directly): it steers the blade (the child
/// tagged "Cutter") toward the nearest standing grass tile, taken from the
/// field's grid of standing grass that no computer mower gets to first, and
/// gives up on a tile it makes no progress toward. Serves every character that walks by the stick:
/// the mower and the fencer. On in headless runs and with --autopilot; sits on the character.
class Autopilot : public Platform::Component
{
public:
    /// Seconds between looks for a nearer tile while a target still stands.
    static constexpr float REPICK_INTERVAL = 0.25f;
    /// A target not brought this much nearer (world units) within STUCK_TIME is given up for IGNORE_TIME.
    static constexpr float STUCK_PROGRESS = 0.5f;
    static constexpr float STUCK_TIME = 2.0f;
    static constexpr float IGNORE_TIME = 5.0f;
    /// How far ahead of the blade the search starts, so the mower prefers tiles in front of it.
    static constexpr float LOOK_AHEAD = 0.75f;
    /// Speed assumed for a character whose own is unknown, in world units per second.
    static constexpr float DEFAULT_SPEED = 5.0f;

    /// Before the first frame: finds the blade and the joystick; switches itself off when not wanted.
    void Start() override;
    /// Every frame: picks a target and sets the joystick's axes toward it.
    void Update() override;

    /// Whether this run wants the autopilot (headless, or --autopilot).
    static bool WantedInThisRun();
    /// The tile steered for, or nullptr.
    GrassObj* Target() const;

    static void Describe(Platform::TypeBuilder<Autopilot>& t);

private:
    struct Ignored
    {
        Platform::Handle<GrassObj> tile;
        float until = 0.0f;
    };

    /// The character steered: the player's mower when one is set, else the object this sits on.
    Platform::Transform& Body();
    Platform::Vec3 BladePosition() const;
    void PickTarget(Platform::Vec3 from, float now);
    bool IsIgnored(const GrassObj& tile, float now) const;
    void Steer(float h, float v);

    Platform::Handle<PlayerObj> m_player;
    Platform::Handle<Platform::UI::Joystick> m_joystick;
    bool m_alwaysOn = false;

    Platform::Handle<GameManager> m_game;
    Platform::Handle<BreakObjectManager> m_field;
    Platform::Handle<Platform::Transform> m_blade;
    Platform::Handle<GrassObj> m_target;
    float m_nextPick = 0.0f;
    float m_bestDistance = 0.0f;
    float m_progressSince = 0.0f;
    std::vector<Ignored> m_ignored;
    RivalRace m_race;
    bool m_steering = false;
};

} // namespace Pellora
