#pragma once
#include <string>

namespace Platform::SceneShaders
{

/// GLSL ES 3.00 sources of the instanced mesh shader (every material kind),
/// with the code of the kinds added to MaterialLibrary so far.
std::string MeshVertexSource();
std::string MeshFragmentSource();
/// Sources of the 2D/world-text batch shader (images and distance-field text).
extern const char* const SPRITE_VERTEX;
extern const char* const SPRITE_FRAGMENT;

} // namespace Platform::SceneShaders
