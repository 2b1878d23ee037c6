/*
 * Puts the fader's opacity on the caption each frame and looks up the level only while the cover
 * shows. The text is set again only when its level or source changes.
 */
#include "game/hud/LevelCover.h"

#include "app/services/FadeManager.h"
#include "app/services/LocalSaveData.h"
#include "game/field/BreakObjectManager.h"
#include "game/hud/HudText.h"
#include "platform/ui/Text.h"

using namespace Platform;

namespace Pellora
{

void LevelCover::Describe(TypeBuilder<LevelCover>& t)
{
    t.Field("m_text", &LevelCover::m_text);
    t.Field("m_textId", &LevelCover::m_textId);
    t.Field("m_format", &LevelCover::m_format);
}

void LevelCover::Start()
{
    // Read before Update first writes the alpha; later the colour would already include the
    // cover's share.
    if (UI::Text* text = m_text.Get())
        m_textAlpha = text->Color().a;
}

void LevelCover::Update()
{
    UI::Text* text = m_text.Get();
    if (!text)
        return;
    const BaseSystem::FadeManager* fade = BaseSystem::FadeManager::instance();
    const float cover = fade && fade->IsDisp() ? fade->fadeColor().a : 0.0f;
    Rgba color = text->Color();
    // Scales the text's own opacity: 0.8 under a half-faded cover gives 0.4.
    color.a = m_textAlpha * cover;
    text->SetColor(color);
    if (cover <= 0.0f)
        return;
    const MirvoLib::LocalSaveData* save = MirvoLib::LocalSaveData::instance();
    const int32_t level =
        HudText::LevelOnScreen(save ? save->GetInt(std::string(BreakObjectManager::LEVEL_KEY), 0) : 0);
    const bool fromTable = HudText::TableReady();
    // Comparing the source too replaces a fallback caption when the table loads, even at the same
    // level.
    if (level == m_shownLevel && fromTable == m_shownFromTable)
        return;
    m_shownLevel = level;
    m_shownFromTable = fromTable;
    text->SetText(HudText::Format(HudText::Localised(m_textId, m_format), level));
}

} // namespace Pellora
