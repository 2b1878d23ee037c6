#pragma once
#include "platform/core/data/ComponentRegistry.h"

#include <string>

namespace Pellora
{

/// One entry of the boot scene's menu: the button's text and the scene it loads.
struct SceneMenu
{
    std::string titleName;
    std::string sceneName;

    SceneMenu() = default;
    SceneMenu(std::string title, std::string scene) : titleName(std::move(title)), sceneName(std::move(scene))
    {
    }

    static void Describe(Platform::TypeBuilder<SceneMenu>& t)
    {
        t.Field("titleName", &SceneMenu::titleName);
        t.Field("sceneName", &SceneMenu::sceneName);
    }
};

} // namespace Pellora
