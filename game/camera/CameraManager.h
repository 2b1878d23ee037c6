#pragma once
#include "app/SingletonComponent.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

#include <cstdint>

namespace Pellora
{

/// The follow camera: keeps the camera (this object) at a fixed world offset
/// from the player's mower and aims it near the mower. It never turns with the
/// mower, so the joystick's axes stay the world's x and z.
///
/// With field bounds set, the point it follows is the mower's position held
/// inside the bounds far enough that the view stays on the field: the screen's
/// middle row and the row m_farRow up show no more than m_boundsMargin of
/// ground beyond the bounds, the bottom edge no more than m_nearMargin. A field narrower (or shallower)
/// than the view is centred instead. Inside that area the camera follows the
/// mower exactly. Until the round starts the bottom edge holds to
/// m_startNearMargin instead, so the first view of a round is the field; once
/// the game runs it eases to m_nearMargin over m_settleTime.
class CameraManager : public BaseSystem::SingletonComponent<CameraManager>
{
public:
    /// Every physics step: position = follow point + offset, aimed at follow point + look offset.
    void FixedUpdate() override;

    /// The object followed (the player's mower), or nullptr.
    Platform::Transform* Player() const { return m_player.Get(); }
    void SetPlayer(Platform::Transform* player) { m_player = player; }
    /// Camera position relative to the followed object, in world axes.
    Platform::Vec3 Offset() const { return m_offset; }
    void SetOffset(Platform::Vec3 offset) { m_offset = offset; }

    /// The ground beyond the near bound that the bottom edge may show now (world units).
    float NearMarginNow() const;

    /// Where the camera looks from and at for a mower at `followed`: `followed`,
    /// or with field bounds the nearest point that keeps the view on the field.
    /// `aspect` is the screen's width / height.
    Platform::Vec3 FollowPoint(Platform::Vec3 followed, float aspect) const;

    static void Describe(Platform::TypeBuilder<CameraManager>& t);

private:
    /// Where the ray through a screen point (-1..1 both ways, y up) meets the
    /// ground at the follow point's height, relative to the follow point; false above the horizon.
    bool GroundUnder(Platform::Vec2 screen, float aspect, Platform::Vec3& relative) const;

    Platform::Handle<Platform::Transform> m_player;
    Platform::Vec3 m_offset;
    Platform::Vec3 m_lookOffset;
    /// The field's corners on the ground (x, z); no clamping while max is not above min on both axes.
    Platform::Vec2 m_boundsMin;
    Platform::Vec2 m_boundsMax;
    /// World units of ground beyond the bounds that may show at the screen's sides and far row.
    float m_boundsMargin = 2.0f;
    /// The same at the bottom edge, where more is allowed so a mower at the near fence
    /// stays clear of the bottom of the screen (the thumb and the hints are there).
    float m_nearMargin = 6.0f;
    /// The bottom edge's margin before the round starts (negative: m_nearMargin), and
    /// the seconds of play over which it turns into m_nearMargin.
    float m_startNearMargin = -1.0f;
    float m_settleTime = 1.0f;
    /// The screen row (-1 bottom .. 1 top) that must not look past the far bound.
    float m_farRow = 0.5f;
};

} // namespace Pellora
