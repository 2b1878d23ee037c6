/*
 * Runs the registration functions of the platform, app, game and scene modules in one fixed
 * sequence, platform first and scenes last. A static flag lets the sequence run once per process;
 * later calls return at once.
 */
#include "main/AllComponents.h"

#include "app/AppComponents.h"
#include "app/input/InputComponents.h"
#include "game/ComfortComponents.h"
#include "game/GameComponents.h"
#include "game/HudComponents.h"
#include "game/LookComponents.h"
#include "game/MowerComponents.h"
#include "game/RewardComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/nav/NavComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "scenes/SceneComponents.h"

namespace Pellora
{

void RegisterAllComponents()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registrations run, so a call made from inside one of them would return
    // instead of starting the sequence again.
    done = true;
    Platform::RegisterPhysicsComponents();
    Platform::RegisterNavComponents();
    Platform::RegisterAnimComponents();
    Platform::UI::RegisterUiComponents();
    Platform::RegisterRenderComponents();
    BaseSystem::RegisterAppComponents();
    BaseSystem::RegisterInputComponents();
    RegisterGameComponents();
    RegisterMowerComponents();
    RegisterHudComponents();
    RegisterComfortComponents();
    RegisterRewardComponents();
    RegisterLookComponents();
    RegisterSceneComponents();
}

} // namespace Pellora
