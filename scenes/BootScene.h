#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/math/RectF.h"
#include "platform/render/GUI.h"
#include "scenes/SceneMenu.h"

#include <optional>
#include <vector>

namespace Pellora
{

/// The developer start scene: a full-screen column of buttons, one per entry
/// of the menu table; a press loads that entry's scene. Only the first press counts.
class BootScene : public Platform::Component
{
public:
    /// A size given for a 1024-pixel-high screen, scaled to the screen's height (truncated).
    static int Resize(int baseSize);
    /// The top button's rectangle on a `width` × `height` screen with `entries` buttons: a margin of
    /// 1/16 on every side, the rest of the height shared equally (infinite for no entries).
    static Platform::RectF FirstButtonRect(int width, int height, size_t entries);
    /// A press of entry `index`: the first one starts loading its scene; later ones do nothing.
    void OnMenuPressed(size_t index);
    /// Whether a scene load has been started.
    bool ChangedScene() const { return m_changedScene; }
    const std::vector<SceneMenu>& MenuTable() const { return m_menuTable; }

    /// Draws the column of buttons and acts on a press.
    void OnGUI() override;

    static void Describe(Platform::TypeBuilder<BootScene>& t);

private:
    std::vector<SceneMenu> m_menuTable;
    bool m_changedScene = false;
    /// Made on the first GUI pass and never resized afterwards.
    std::optional<Platform::GUIStyle> m_guiStyle;
};

} // namespace Pellora
