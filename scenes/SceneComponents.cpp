/*
 * Ties each scene component type to the text name it is registered under, in the one registry
 * shared by the program.
 */
#include "scenes/SceneComponents.h"

#include "platform/core/data/ComponentRegistry.h"
#include "scenes/BannerScrollRectTest.h"
#include "scenes/BannerTest.h"
#include "scenes/BootScene.h"
#include "scenes/GLDrawTest.h"
#include "scenes/LogoScene.h"
#include "scenes/SampleInput.h"
#include "scenes/SampleLocalSaveData.h"

namespace Pellora
{

void RegisterSceneComponents()
{
    Platform::ComponentRegistry& registry = Platform::ComponentRegistry::Instance();
    // The compiler does not compare the type with the string, so a misspelt name still builds and
    // can only show up at run time.
    registry.Add<LogoScene>("Pellora.LogoScene");
    registry.Add<BootScene>("Pellora.BootScene");
    registry.Add<SampleInput>("Pellora.SampleInput");
    registry.Add<GLDrawTest>("Pellora.GLDrawTest");
    registry.Add<SampleLocalSaveData>("Pellora.SampleLocalSaveData");
    registry.Add<BannerScrollRectTest>("Pellora.BannerScrollRectTest");
    registry.Add<BannerTest>("Pellora.BannerTest");
}

} // namespace Pellora
