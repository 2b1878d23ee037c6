#pragma once
#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec3.h"

namespace Platform
{

/// What one camera sees: matrices, where it stands, and how it clears.
struct RenderCamera
{
    Mat4 view;
    Mat4 projection;
    Vec3 position;
    Rgba clearColor{0.55f, 0.78f, 0.95f, 1.0f};
    bool clearColorBuffer = true;
    bool clearDepth = true;
};

/// The scene's lighting: one directional light, a sky/ground ambient and a linear fog.
struct RenderLighting
{
    /// The direction the light travels (from the sun towards the ground).
    Vec3 direction{0.35f, -0.85f, 0.4f};
    Rgba color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 0.85f;
    Rgba ambientSky{0.55f, 0.6f, 0.68f, 1.0f};
    Rgba ambientGround{0.35f, 0.33f, 0.3f, 1.0f};
    bool fog = true;
    Rgba fogColor{0.55f, 0.78f, 0.95f, 1.0f};
    /// Distances from the camera where the fog begins and where it is complete.
    float fogStart = 30.0f;
    float fogEnd = 80.0f;
};

} // namespace Platform
