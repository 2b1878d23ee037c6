#pragma once
#include "game/pilots/Sight.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/LocalRandom.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

#include <cstdint>

namespace Platform
{
class Rigidbody;
}

namespace Pellora
{

class GameManager;
class RotatingBladePlObj;

/// Plays the spinning blade as a person at the screen would, with flicks of
/// a thumb: it knows only what the screen shows (the grass in view and the
/// HUD's cue), looks every Sight::INTERVAL and acts on the look before the
/// last. Once it has seen the blade come to rest it flicks the way with the
/// most grass in view within a flick's reach that no rival in view is about
/// as near to (the cue's way when none shows),
/// as hard as it judges the distance to need: a stroke of a few frames with a
/// seeded error of up to AIM_ERROR degrees in its way and STRENGTH_ERROR in its
/// strength. The strokes go in as a finger's (touches on a phone, the mouse
/// elsewhere). On with --pilot person; sits on the blade. Deterministic per seed.
class PersonBladePilot : public Platform::Component
{
public:
    /// The aim's error in degrees and the strength's as a share, uniform within plus or minus these.
    static constexpr float AIM_ERROR = 15.0f;
    static constexpr float STRENGTH_ERROR = 0.2f;
    /// Below this speed (units per second, as seen between two looks) the blade counts as at rest.
    static constexpr float REST_SPEED = 4.0f;
    /// Ways looked along round the blade, how far, and how wide a lane of grass each takes.
    static constexpr int WAYS = 16;
    static constexpr float REACH = 9.0f;
    static constexpr float LANE = 1.2f;
    /// Grass a rival on the screen is within this much of being as near to as the blade is left to it.
    static constexpr float RIVAL_MARGIN = 1.0f;
    /// The longest throw it means, towards grass beyond REACH or the cue (the screen may cut it shorter).
    static constexpr float FAR_REACH = 14.0f;
    /// Frames of a stroke, from the quickest flick to a slower one.
    static constexpr int FEWEST_FRAMES = 5;
    static constexpr int MOST_FRAMES = 8;

    /// Before the first frame: the blade, its body, the game; off unless this run's pilot is the person.
    void Start() override;
    /// Every frame while the game runs: a look when one is due, and a flick when the blade rests.
    void Update() override;

    /// Flicks made so far.
    int32_t Flicks() const { return m_flicks; }
    /// The world point the last flick aimed at.
    Platform::Vec3 Aim() const { return m_aim; }

    static void Describe(Platform::TypeBuilder<PersonBladePilot>& t);

private:
    /// The way (on the ground) and the distance to flick from `from` by the look `seen`; false for none.
    bool ChooseWay(const ScreenView::Glance& seen, Platform::Vec3 from, Platform::Vec3& way,
                   float& distance) const;
    /// Strokes a flick that sends the blade at `from` about `distance` along `way` (on the ground).
    void Flick(Platform::Vec3 from, Platform::Vec3 way, float distance);

    bool m_alwaysOn = false;

    Platform::Handle<GameManager> m_game;
    Platform::Handle<RotatingBladePlObj> m_blade;
    Platform::Handle<Platform::Rigidbody> m_body;
    Sight m_sight;
    Platform::LocalRandom m_random;
    Platform::Vec3 m_lastWay{0.0f, 0.0f, 1.0f};
    Platform::Vec3 m_aim;
    float m_strokeEnds = 0.0f; ///< game time when the last stroke's frames have all gone in
    int32_t m_flicks = 0;
};

} // namespace Pellora
