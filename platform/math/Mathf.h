#pragma once

namespace Platform::Mathf
{

inline constexpr float PI = 3.14159265f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 57.29578f;
inline constexpr float EPSILON = 1.401298e-45f; ///< smallest positive single-precision value

constexpr float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
constexpr float Clamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
/// Smooth approach toward `target`, as a critically damped spring; `velocity` carries state.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

} // namespace Platform::Mathf
