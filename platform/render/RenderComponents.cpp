/*
 * Enters the render module's component types in the shared ComponentRegistry, pairing each C++
 * type with a text name.
 */
#include "platform/render/RenderComponents.h"

#include "platform/core/data/ComponentRegistry.h"
#include "platform/render/components/AnimationClip.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/HandIK.h"
#include "platform/render/components/Light.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/render/components/ParticleBurst.h"
#include "platform/render/components/PoseSmoothing.h"
#include "platform/render/components/RenderSettings.h"
#include "platform/render/components/TextMesh.h"

namespace Platform
{

// The text name is given apart from the C++ type, so renaming a class leaves its registered name
// as it was, while editing the string changes the name under which the type is found. A new render
// component needs its own line here.
void RegisterRenderComponents()
{
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Add<Camera>("Platform.Camera");
    registry.Add<Light>("Platform.Light");
    registry.Add<RenderSettings>("Platform.RenderSettings");
    registry.Add<MeshRenderer>("Platform.MeshRenderer");
    registry.Add<TextMesh>("Platform.TextMesh");
    registry.Add<ParticleBurst>("Platform.ParticleBurst");
    registry.Add<AnimationClip>("Platform.AnimationClip");
    registry.Add<HandIK>("Platform.HandIK");
    registry.Add<PoseSmoothing>("Platform.PoseSmoothing");
}

} // namespace Platform
