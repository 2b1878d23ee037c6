#pragma once

namespace Platform::SceneShaders
{

/// Most "_Positions" entries the grass shader reads; more are ignored.
inline constexpr int MAX_SWAY_POSITIONS = 16;

/// GLSL ES 3.00 sources of the instanced mesh shader (every material kind).
extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
/// Sources of the 2D/world-text batch shader (images and distance-field text).
extern const char* const SPRITE_VERTEX;
extern const char* const SPRITE_FRAGMENT;

} // namespace Platform::SceneShaders
