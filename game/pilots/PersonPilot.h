#pragma once
#include "game/camera/ScreenView.h"
#include "game/pilots/Sight.h"
#include "game/pilots/Thumb.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/LocalRandom.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

#include <cstdint>

namespace Pellora
{

class GameManager;

/// Plays the player's character as a person at the screen would, for every
/// character that walks by the stick (the mower, the fencer): it knows only
/// what the screen shows (ScreenView: the grass and gems in view and the HUD's
/// cue towards grass out of view), looks every Sight::INTERVAL and acts on
/// what it saw one look before, and steers with a thumb held on the joystick
/// that slides a thumb's length from where it went down, with a seeded error
/// of up to AIM_ERROR degrees. It heads for the standing grass it sees, nearest
/// first with some pull towards dense patches and the way it already goes,
/// leaving to a rival in view what the rival is clearly nearer to; it takes a
/// gem it sees close by, and follows the cue when no grass shows. On
/// with --pilot person; sits on the character. Deterministic per seed.
class PersonPilot : public Platform::Component
{
public:
    /// The aim's error: uniform within plus or minus this many degrees, drawn for every decision.
    static constexpr float AIM_ERROR = 15.0f;
    /// How far the thumb slides from where it went down, as a share of the screen's width (about a
    /// thumb's length; the joystick gives full speed within an eighth of the width), and by how much
    /// that varies from one slide to the next.
    static constexpr float DRAG = 0.14f;
    static constexpr float DRAG_VARIATION = 0.15f;
    /// Frames a slide of the thumb takes.
    static constexpr int SLIDE_FRAMES = 4;
    /// Tiles nearer than this to where the blade will be are as good as cut: it looks past them.
    static constexpr float CUT_SOON = 1.2f;
    /// What makes a tile worth more than its distance (world units off its distance): its
    /// neighbours in view (in its cell of DENSE_CELL and the eight round it), up to DENSE_PULL for
    /// DENSE_COUNT of them; and lying the way the character already goes, up to TURN_PULL.
    static constexpr float DENSE_CELL = 2.0f;
    static constexpr int DENSE_COUNT = 12;
    static constexpr float DENSE_PULL = 3.0f;
    static constexpr float TURN_PULL = 2.0f;
    /// A gem in view within GEM_REACH is taken over grass that is less than GEM_PULL nearer.
    static constexpr float GEM_REACH = 9.0f;
    static constexpr float GEM_PULL = 6.0f;
    /// A tile a rival in view is about as near to as the character, or nearer (within RIVAL_MARGIN), is
    /// left to it: it costs RIVAL_PUSH more, and when the HUD's cue shows, the cue wins over it.
    static constexpr float RIVAL_MARGIN = 1.0f;
    static constexpr float RIVAL_PUSH = 6.0f;
    /// The goal kept from one decision to the next unless another is this much better.
    static constexpr float KEEP_MARGIN = 1.5f;
    /// Seconds a goal that has slipped off the screen's edge is still gone for.
    static constexpr float GOAL_MEMORY = 1.0f;
    /// Seconds, and ground units round it, for which grass left to a rival for the HUD's arrow stays left.
    static constexpr float CEDED_MEMORY = 2.0f;
    static constexpr float CEDED_REACH = 4.0f;

    /// Before the first frame: the game flow controller; off unless this run's pilot is the person.
    void Start() override;
    /// Every frame: a look and a decision every Sight::INTERVAL, and the thumb's frame of input.
    void Update() override;

    /// Whether this run wants the person pilot (--pilot person).
    static bool WantedInThisRun();
    /// Where it heads (the world point of its last decision's goal), and whether it has one.
    bool HasGoal() const { return m_hasGoal; }
    Platform::Vec3 Goal() const { return m_goal; }
    /// Decisions made so far, and how many of them followed the HUD's cue.
    int32_t Decisions() const { return m_decisions; }
    int32_t CueDecisions() const { return m_cueDecisions; }

    /// Whether a goal no longer among the grass of the look `seen` still counts: it was last seen at
    /// `seenAt`, within GOAL_MEMORY, and has slipped off the screen rather than gone from a spot in view
    /// (cut), nor is it under the blade at `blade`.
    static bool RemembersGoal(const ScreenView::Glance& seen, Platform::Vec3 goal, float seenAt,
                              Platform::Vec3 blade);

    static void Describe(Platform::TypeBuilder<PersonPilot>& t);

private:
    /// The decision on the look before the last: the way to drag, or false to hold the thumb still.
    bool Decide(const ScreenView::Glance& seen, Platform::Vec2& way);
    /// The best grass tile of the look for a character at `at` going `heading`, or false for none;
    /// `contested` says whether a rival in view is nearer to it.
    bool ChooseGrass(const ScreenView::Glance& seen, Platform::Vec3 at, Platform::Vec3 heading,
                     Platform::Vec3& goal, bool& contested);
    /// Slides the thumb a thumb's length from where it went down, along `way` turned by the aim's error.
    void Drag(Platform::Vec2 way);

    bool m_alwaysOn = false;

    Platform::Handle<GameManager> m_game;
    Sight m_sight;
    Thumb m_thumb;
    Platform::LocalRandom m_random;
    Platform::Vec2 m_pressAt;
    Platform::Vec2 m_lastWay{0.0f, 1.0f};
    Platform::Vec3 m_goal;
    bool m_hasGoal = false;
    float m_goalSeenAt = -1.0f; ///< game time of the last look that showed the goal
    Platform::Vec3 m_ceded;     ///< grass last left to a rival for the arrow
    float m_cededUntil = -1.0f;
    int32_t m_decisions = 0;
    int32_t m_cueDecisions = 0;
};

} // namespace Pellora
