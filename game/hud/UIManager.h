#pragma once
#include "app/SingletonComponent.h"
#include "platform/core/data/ComponentRegistry.h"

#include <vector>

namespace Pellora
{

/// The HUD's per-scene singleton: the list of HUD objects the scene data hands it.
class UIManager : public BaseSystem::SingletonComponent<UIManager>
{
public:
    /// Index of the player's score text in UiObjs.
    static constexpr int PLAYER_SCORE_TEXT = 0;
    /// Index of the computer mowers' score text in UiObjs.
    static constexpr int NPC_SCORE_TEXT = 1;

    /// The HUD objects, as the scene data lists them.
    const std::vector<Platform::Handle<Platform::GameObject>>& UiObjs() const { return m_uiObjs; }

    static void Describe(Platform::TypeBuilder<UIManager>& t);

private:
    std::vector<Platform::Handle<Platform::GameObject>> m_uiObjs;
};

} // namespace Pellora
