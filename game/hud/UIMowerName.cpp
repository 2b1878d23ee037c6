/*
 * Writes a mower's name into the text components on its own object, once in Start and again when a
 * coroutine sees the localised table ready.
 */
#include "game/hud/UIMowerName.h"

#include "app/services/LocalizeTextManager.h"
#include "game/hud/HudText.h"
#include "platform/render/components/TextMesh.h"
#include "platform/ui/Text.h"

using namespace Platform;

namespace Pellora
{

void UIMowerName::Describe(TypeBuilder<UIMowerName>& t)
{
    t.Field("m_num", &UIMowerName::m_num);
}

// A world text and a UI text are both filled if the object has both. SetNum does not call this, so
// a number set after the last Show stays undisplayed.
void UIMowerName::Show()
{
    const std::string name = HudText::MowerName(m_num);
    if (TextMesh* world = GetComponent<TextMesh>())
        world->SetText(name);
    if (UI::Text* text = GetComponent<UI::Text>())
        text->SetText(name);
}

void UIMowerName::Start()
{
    Show();
    // Without a text manager there is no table to wait for: the built-in name stays.
    if (BaseSystem::LocalizeTextManager::Instance() && !HudText::TableReady())
        StartCoroutine(Co_WaitForTable());
}

Task UIMowerName::Co_WaitForTable()
{
    while (!HudText::TableReady())
        co_await WaitForNextFrame{};
    Show();
}

} // namespace Pellora
