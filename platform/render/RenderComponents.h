#pragma once

namespace Platform
{

/// Registers the render module's components: Platform.Camera, Platform.Light,
/// Platform.RenderSettings, Platform.MeshRenderer, Platform.TextMesh and
/// Platform.ParticleBurst, Platform.AnimationClip and Platform.HandIK. Idempotent.
void RegisterRenderComponents();

} // namespace Platform
