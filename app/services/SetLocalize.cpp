/*
 * Waits for the text table, then writes one text into the object's label. Awake provides the
 * label, Start launches the coroutine, and Co_Apply checks the table once per frame.
 */
#include "app/services/SetLocalize.h"

#include "app/services/LocalizeTextManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/ui/Text.h"

namespace BaseSystem
{

void SetLocalize::Awake()
{
    if (!GetComponent<Platform::UI::Text>())
        GetGameObject().AddComponent<Platform::UI::Text>();
}

void SetLocalize::Start()
{
    StartCoroutine(Co_Apply());
}

Platform::Task SetLocalize::Co_Apply()
{
    while (!LocalizeTextManager::Instance() || !LocalizeTextManager::Instance()->IsReady())
        co_await Platform::WaitForNextFrame{};
    // The id is read after the wait, so one set while the table was loading still counts.
    const std::string* text = LocalizeTextManager::Instance()->Get(m_textId);
    if (Platform::UI::Text* label = GetComponent<Platform::UI::Text>())
        label->SetText(text && !text->empty() ? *text : std::string(ERROR_TEXT));
}

void SetLocalize::Describe(Platform::TypeBuilder<SetLocalize>& t)
{
    t.Field("m_textId", &SetLocalize::m_textId);
}

} // namespace BaseSystem
