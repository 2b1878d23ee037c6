/*
 * Draws the scene menu and starts the load of the chosen scene. Each OnGUI pass lays the buttons
 * out from the current screen size and passes a press to OnMenuPressed, which sets m_changedScene
 * so that later presses are ignored.
 */
#include "scenes/BootScene.h"

#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/Screen.h"
#include "platform/scene/SceneManager.h"

using namespace Platform;

namespace Pellora
{

int BootScene::Resize(int baseSize)
{
    return static_cast<int>(static_cast<float>(Screen::Height()) * 0.0009765625f *
                            static_cast<float>(baseSize));
}

RectF BootScene::FirstButtonRect(int width, int height, size_t entries)
{
    // Integer divisions on purpose: the margins are whole pixels.
    float h = static_cast<float>((height * 14) / 16) / static_cast<float>(entries);
    // For 1280 × 720 and 5 entries this is x 80, y 45, width 1120 and height 630 / 5 = 126.
    return RectF(static_cast<float>(width / 16), static_cast<float>(height / 16),
                 static_cast<float>((width * 14) / 16), h);
}

void BootScene::OnMenuPressed(size_t index)
{
    if (m_changedScene || index >= m_menuTable.size())
        return;
    const std::string& scene = m_menuTable[index].sceneName;
    // A typo in the table must not leave the menu dead: report it and keep choosing.
    if (!SceneManager::SceneExists(scene))
    {
        Log::Error("BootScene: the entry '" + m_menuTable[index].titleName + "' names the scene '" + scene +
                   "', which this build does not have");
        return;
    }
    // Set only after the scene is known to exist, so a bad entry leaves the other buttons working.
    m_changedScene = true;
    (void)SceneManager::LoadSceneAsync(scene);
}

void BootScene::OnGUI()
{
    if (!m_guiStyle)
    {
        m_guiStyle = GUI::Skin().button;
        // Changes this component's own style, not the skin's. At a height of 720, 32 becomes 22
        // (22.5 truncated).
        m_guiStyle->fontSize = Resize(32);
    }
    RectF rect = FirstButtonRect(Screen::Width(), Screen::Height(), m_menuTable.size());
    for (size_t i = 0; i < m_menuTable.size(); ++i)
    {
        if (GUI::Button(rect, m_menuTable[i].titleName, *m_guiStyle))
            OnMenuPressed(i);
        rect.y += rect.height;
    }
}

void BootScene::Describe(TypeBuilder<BootScene>& t)
{
    t.Field("m_menuTable", &BootScene::m_menuTable);
}

} // namespace Pellora
