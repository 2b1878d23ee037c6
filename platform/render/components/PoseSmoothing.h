#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

#include <cstdint>

namespace Platform
{

/// Draws its object, and everything below it, between the poses that the last
/// two physics steps left, so that a body moved in fixed steps glides at any
/// frame rate instead of standing still every few frames. Drawing only: the
/// transform keeps the simulated pose (every rule, query and log sees that),
/// the picture runs one physics step behind it, and nothing is sampled where
/// nothing is drawn (headless runs).
///
/// With "m_maxTurnSpeed" the drawn turn also eases after the simulated one
/// ("m_turnSmoothing" seconds) and never turns faster than that many degrees a
/// second: a body whose steering snaps from step to step still turns smoothly
/// on screen. Scene data: "m_turnSmoothing" (0), "m_maxTurnSpeed" (0, no limit).
class PoseSmoothing : public Component
{
public:
    ~PoseSmoothing() override;
    void Awake() override;

    /// Seconds over which the drawn turn eases after the simulated one (0: it follows at once).
    void SetTurnSmoothing(float seconds) { m_turnSmoothing = seconds < 0.0f ? 0.0f : seconds; }
    /// Fastest drawn turn, degrees a second (0: no limit).
    void SetMaxTurnSpeed(float degreesPerSecond)
    {
        m_maxTurnSpeed = degreesPerSecond < 0.0f ? 0.0f : degreesPerSecond;
    }

    /// The world position drawn this frame.
    Vec3 DrawnPosition();
    /// The world rotation drawn this frame.
    Quat DrawnRotation();
    /// Where drawing moves a point of the object's subtree this frame (identity when it is not moved).
    const Mat4& DrawnOffset();
    /// Whether this frame draws the subtree away from its simulated pose.
    bool IsOffset();

    /// The world position at which `t` is drawn: moved with the nearest active
    /// PoseSmoothing on its object or above it, else its own.
    static Vec3 DrawnPositionOf(const Transform& t);
    /// The world rotation at which `t` is drawn.
    static Quat DrawnRotationOf(const Transform& t);

    /// Takes the pose a physics step has just left (the render system, after each step).
    void Sample();

    static void Describe(TypeBuilder<PoseSmoothing>& t);

private:
    friend class RenderSystem;
    /// Works out this frame's drawn pose once per frame.
    void Refresh();
    void Restart(Vec3 position, Quat rotation);

    float m_turnSmoothing = 0.0f;
    float m_maxTurnSpeed = 0.0f;

    // The last two steps' poses; fewer than two samples draws the simulated pose.
    Vec3 m_previousPosition;
    Quat m_previousRotation;
    Vec3 m_lastPosition;
    Quat m_lastRotation;
    int m_samples = 0;
    // The eased turn, and this frame's result.
    Quat m_shownRotation;
    uint64_t m_refreshedFrame = UINT64_MAX;
    Vec3 m_drawnPosition;
    Quat m_drawnRotation;
    Mat4 m_offset;
    bool m_isOffset = false;
    int m_renderIndex = -1;
};

} // namespace Platform
