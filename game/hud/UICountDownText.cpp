#include "game/hud/UICountDownText.h"

#include "app/services/LocalizeTextManager.h"
#include "game/round/GameManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/time/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Text.h"

using namespace Platform;

namespace Pellora
{

void UICountDownText::Describe(TypeBuilder<UICountDownText>& t)
{
    t.Field("m_text", &UICountDownText::m_text);
    t.Field("m_count", &UICountDownText::m_count);
    t.Field("m_lastText", &UICountDownText::m_lastText);
    t.Field("m_lastTextId", &UICountDownText::m_lastTextId);
    t.Field("m_waitForField", &UICountDownText::m_waitForField);
    t.Field("m_shownBeforeGo", &UICountDownText::m_shownBeforeGo);
}

void UICountDownText::Show(const std::string& text)
{
    if (UI::Text* view = m_text.Get())
        view->SetText(text);
}

void UICountDownText::Start()
{
    Show(std::to_string(m_count));
    GetTransform().SetLocalScale(Vec3::Zero());
    m_game = GameManager::Instance();
}

bool UICountDownText::FieldReadyForGo() const
{
    // Without a game flow controller nothing would ever show the field: go on.
    const GameManager* game = m_game.Get();
    if (!game)
        return true;
    // Building takes a number of frames, and on a slow device (a phone's browser at 20
    // frames a second) it outlasts the count: the game must not start on half a field.
    if (game->IsFieldBuilding())
        return false;
    return !m_waitForField ||
           (game->IsFieldShown() && Time::GameTime() - game->FieldShownTime() >= m_shownBeforeGo);
}

void UICountDownText::Update()
{
    Transform& self = GetTransform();
    if (m_time >= 1.0f && m_count == 1 && !FieldReadyForGo())
        return; // the last number stays up until the field is ready to be played
    if (m_time >= 1.0f)
    {
        m_time -= 1.0f;
        --m_count;
        self.SetLocalScale(Vec3::Zero());
        if (m_count >= 1)
            Show(std::to_string(m_count));
        if (m_count == 0)
        {
            std::string closing = m_lastText;
            if (!m_lastTextId.empty())
                if (auto* texts = BaseSystem::LocalizeTextManager::Instance(); texts && texts->IsReady())
                    if (const std::string* localised = texts->Get(m_lastTextId);
                        localised && !localised->empty())
                        closing = *localised;
            Show(closing);
            if (GameManager* game = GameManager::Instance())
                game->GameStart();
        }
        if (m_count < 0)
            self.Root()->GetGameObject().SetActive(false);
        return;
    }
    self.SetLocalScale(Vec3::Lerp(Vec3::Zero(), Vec3::One(), m_time * POP_RATE));
    m_time += Time::DeltaTime();
}

} // namespace Pellora
