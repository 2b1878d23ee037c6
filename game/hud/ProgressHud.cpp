/*
 * Turns the round's counts and scores into the fill, the percentage, the level and the player's
 * place. Start takes handles to the game and the field, and Update polls them, keeping the last
 * shown values so that widgets are written only on a change. Either one may be absent.
 */
#include "game/hud/ProgressHud.h"

#include "game/field/BreakObjectManager.h"
#include "game/hud/HudText.h"
#include "game/hud/LiveProgress.h"
#include "game/round/GameManager.h"
#include "game/round/RankingOrder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <array>

using namespace Platform;

namespace Pellora
{

namespace
{
constexpr int MOWER_COUNT = 4;
}

void ProgressHud::Describe(TypeBuilder<ProgressHud>& t)
{
    t.Field("m_fill", &ProgressHud::m_fill).Label("Fill: its right anchor follows the share cut");
    t.Field("m_percentText", &ProgressHud::m_percentText);
    t.Field("m_placeText", &ProgressHud::m_placeText);
    t.Field("m_levelText", &ProgressHud::m_levelText);
    t.Field("m_levelTextId", &ProgressHud::m_levelTextId);
    t.Field("m_levelFormat", &ProgressHud::m_levelFormat);
}

void ProgressHud::Start()
{
    m_gameManager = GameManager::Instance();
    m_field = BreakObjectManager::Instance();
}

void ProgressHud::Update()
{
    GameManager* game = m_gameManager.Get();
    BreakObjectManager* field = m_field.Get();
    const bool roundOver = game && game->IsGameEnd();
    // Without a field the bar reads empty until the round is over, then full.
    const float share = field ? LiveProgress::CutShare(field->MaxCount(), field->Count(), roundOver)
                              : (roundOver ? 1.0f : 0.0f);
    // Equal counts give the same float, so an exact comparison is enough. The initial -1 lies
    // outside the range, which makes the first frame write.
    if (share != m_shownShare)
    {
        m_shownShare = share;
        // Only x moves: a share of 0.63 puts the right anchor at 63% of the parent's width.
        if (UI::RectTransform* fill = m_fill.Get())
            fill->SetAnchorMax({share, fill->AnchorMax().y});
        if (UI::Text* text = m_percentText.Get())
            text->SetText(LiveProgress::PercentText(share));
    }

    std::array<int32_t, MOWER_COUNT> totals{};
    if (game)
        for (int num = 0; num < MOWER_COUNT; ++num)
            totals[static_cast<size_t>(num)] = game->GetScore(num);
    if (field)
    {
        // Asks the field and not the save store, which already holds the next level during the
        // reload's fade-out.
        const int32_t level = HudText::LevelOnScreen(field->Level());
        const bool fromTable = HudText::TableReady();
        if (level != m_shownLevel || fromTable != m_levelFromTable)
        {
            m_shownLevel = level;
            m_levelFromTable = fromTable;
            if (UI::Text* text = m_levelText.Get())
                text->SetText(HudText::Format(HudText::Localised(m_levelTextId, m_levelFormat), level));
        }
    }

    // Number 0 is the player. Without a game all totals are 0, and a place is still worked out
    // from them.
    const int place = RankingOrder::PlaceOf(0, totals);
    if (place != m_shownPlace)
    {
        m_shownPlace = place;
        if (UI::Text* text = m_placeText.Get())
            text->SetText(LiveProgress::PlaceText(place));
    }
}

} // namespace Pellora
