/*
 * Moves a value toward a target by a damped spring step, with the caller keeping the velocity
 * between calls.
 */
#include "platform/math/Mathf.h"

#include <algorithm>

namespace Platform::Mathf
{

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // Critically damped spring, integrated exactly enough for frame-sized steps.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

} // namespace Platform::Mathf
