/*
 * Enters the render module's component types in the shared ComponentRegistry, each under a fixed
 * name with the "Platform." prefix.
 */
#include "platform/render/RenderComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Camera.h"
#include "platform/render/HandIK.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"

namespace Platform
{

void RegisterRenderComponents()
{
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // The type is a template argument, so a new component needs both its header included above and
    // a line here.
    registry.Add<Camera>("Platform.Camera");
    registry.Add<Light>("Platform.Light");
    registry.Add<RenderSettings>("Platform.RenderSettings");
    registry.Add<MeshRenderer>("Platform.MeshRenderer");
    registry.Add<TextMesh>("Platform.TextMesh");
    registry.Add<ParticleBurst>("Platform.ParticleBurst");
    registry.Add<AnimationClip>("Platform.AnimationClip");
    registry.Add<HandIK>("Platform.HandIK");
}

} // namespace Platform
