/*
 * Follows a mower with a camera at a fixed offset, holding the followed point back near the
 * field's edges so the view shows little beyond them. FixedUpdate passes the player's position to
 * FollowPoint, which learns from GroundUnder where the screen's edges meet the ground and from
 * NearMarginNow how much margin the near edge gets. No field changes between steps: the view
 * follows from the position, the settings and the clock.
 */
#include "game/camera/CameraManager.h"

#include "game/round/GameManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Screen.h"
#include "platform/core/time/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/render/components/Camera.h"

#include <cmath>

using namespace Platform;

namespace Pellora
{

namespace
{
constexpr float DEFAULT_FIELD_OF_VIEW = 60.0f;

/// `value` held in lo..hi, or the middle of both when the range is empty.
float HoldInside(float value, float lo, float hi)
{
    return lo <= hi ? Mathf::Clamp(value, lo, hi) : (lo + hi) * 0.5f;
}
} // namespace

void CameraManager::Describe(TypeBuilder<CameraManager>& t)
{
    t.Field("m_player", &CameraManager::m_player);
    t.Field("m_offset", &CameraManager::m_offset);
    t.Field("m_lookOffset", &CameraManager::m_lookOffset);
    t.Field("m_boundsMin", &CameraManager::m_boundsMin)
        .Label("Field corner (x, z) with the smallest coordinates");
    t.Field("m_boundsMax", &CameraManager::m_boundsMax)
        .Label("Field corner (x, z) with the largest coordinates");
    t.Field("m_boundsMargin", &CameraManager::m_boundsMargin);
    t.Field("m_nearMargin", &CameraManager::m_nearMargin);
    t.Field("m_farRow", &CameraManager::m_farRow);
    t.Field("m_startNearMargin", &CameraManager::m_startNearMargin);
    t.Field("m_settleTime", &CameraManager::m_settleTime);
}

// Screen coordinates run from -1 to 1 with the centre at 0. The result is relative to the followed
// point, whose height is taken as the ground's.
bool CameraManager::GroundUnder(Vec2 screen, float aspect, Vec3& relative) const
{
    const Camera* camera = GetComponent<Camera>();
    const float fov = camera ? camera->FieldOfView() : DEFAULT_FIELD_OF_VIEW;
    const float tanHalf = std::tan(fov * 0.5f * Mathf::DEG2RAD);
    // The camera's turn does not depend on where it is: only the two offsets set it.
    const Quat turn = Quat::LookRotation(m_lookOffset - m_offset, Vec3::Up());
    const Vec3 ray =
        turn * Vec3{screen.x * tanHalf * aspect, screen.y * tanHalf, 1.0f}; // view space: +z forward
    // A level or rising ray meets no ground ahead, and dividing by its y would blow up.
    if (ray.y >= -1e-4f || m_offset.y <= 0.0f)
        return false;
    // Stretches the ray until it has dropped by the camera's height: offset (0, 10, -5) and ray
    // (0, -0.5, 1) give a factor of 20 and the point (0, 0, 15).
    relative = m_offset + ray * (-m_offset.y / ray.y);
    return true;
}

Vec3 CameraManager::FollowPoint(Vec3 followed, float aspect) const
{
    if (!(m_boundsMax.x > m_boundsMin.x && m_boundsMax.y > m_boundsMin.y) || aspect <= 0.0f)
        return followed;
    Vec3 point = followed;
    Vec3 left, right, bottom, farEdge;
    // With a field from 0 to 20, a margin of 1 and view edges at -4 and 4, x is held within 3..17.
    if (GroundUnder({-1.0f, 0.0f}, aspect, left) && GroundUnder({1.0f, 0.0f}, aspect, right))
        point.x = HoldInside(followed.x, m_boundsMin.x - m_boundsMargin - left.x,
                             m_boundsMax.x + m_boundsMargin - right.x);
    const bool nearSide = GroundUnder({0.0f, -1.0f}, aspect, bottom);
    const bool farSide = GroundUnder({0.0f, m_farRow}, aspect, farEdge);
    // The bounds are pairs of x and z, so their y is a world z.
    const float lo = nearSide ? m_boundsMin.y - NearMarginNow() - bottom.z : followed.z;
    const float hi = farSide ? m_boundsMax.y + m_boundsMargin - farEdge.z : followed.z;
    // When a screen row misses the ground, its limit is unknown and only the other one applies.
    if (nearSide && farSide)
        point.z = HoldInside(followed.z, lo, hi);
    else if (nearSide)
        point.z = std::max(followed.z, lo);
    else if (farSide)
        point.z = std::min(followed.z, hi);
    return point;
}

float CameraManager::NearMarginNow() const
{
    // A negative start margin switches the easing off.
    if (m_startNearMargin < 0.0f)
        return m_nearMargin;
    const GameManager* game = GameManager::Instance();
    if (!game || game->GameStartTime() < 0.0f)
        return m_startNearMargin;
    const float settled = m_settleTime > 0.0f
                              ? Mathf::Clamp01((Time::GameTime() - game->GameStartTime()) / m_settleTime)
                              : 1.0f;
    // Smooth at both ends: the view starts to sink as the mower sets off, and settles gently.
    const float eased = settled * settled * (3.0f - 2.0f * settled);
    // From 6 to 2, the margin is 5.375 after a quarter of the settle time and 4 at half.
    return m_startNearMargin + (m_nearMargin - m_startNearMargin) * eased;
}

void CameraManager::FixedUpdate()
{
    Transform* player = m_player.Get();
    if (!player)
        return; // the mower is gone (scene unloading); keep the last view
    const float aspect = Screen::Height() > 0
                             ? static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height())
                             : 9.0f / 16.0f;
    const Vec3 followed = FollowPoint(player->Position(), aspect);
    Transform& camera = GetTransform();
    // The position comes first because LookAt aims from it. Both lines use the same held point,
    // which keeps the camera's turn constant, as GroundUnder assumes.
    camera.SetPosition(followed + m_offset);
    // With both offsets equal there is no direction to look along; LookAt keeps the old aim.
    camera.LookAt(followed + m_lookOffset, Vec3::Up());
}

} // namespace Pellora
