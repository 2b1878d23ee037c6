/*
 * Plays the result panel from a single clock, m_time. Start sets the opening look, copies the bars
 * and totals out of the ranking and prepares the line for a lost round, so the ranking must be
 * filled before then. Update advances the clock, calls Reveal once when the beat is over, and
 * works out the fades, scales, bar positions and counts afresh from the time, so a long frame
 * skips ahead without upsetting the end state.
 */
#include "game/result/UIResultSequence.h"

#include "game/hud/HudText.h"
#include "game/hud/UIWinCelebration.h"
#include "game/result/ResultLines.h"
#include "game/rewards/RoundReward.h"
#include "game/round/GameManager.h"
#include "game/round/RankingManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/time/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <array>
#include <cmath>

using namespace Platform;

namespace Pellora
{

namespace
{
// Start reads the scores and tallies of mowers 0 to 3, with the player at 0.
constexpr size_t MOWERS = 4;
constexpr float NEXT_FADE_TIME = 0.2f;

void SetScale(UI::Text* text, float scale)
{
    if (text)
        text->GetTransform().SetLocalScale({scale, scale, 1.0f});
}
} // namespace

void UIResultSequence::Describe(TypeBuilder<UIResultSequence>& t)
{
    t.Field("m_headline", &UIResultSequence::m_headline);
    t.Field("m_background", &UIResultSequence::m_background);
    t.Field("m_backgroundAlpha", &UIResultSequence::m_backgroundAlpha);
    t.Field("m_breakdown", &UIResultSequence::m_breakdown);
    t.Field("m_why", &UIResultSequence::m_why);
    t.Field("m_winBurst", &UIResultSequence::m_winBurst);
    t.Field("m_next", &UIResultSequence::m_next);
    t.Field("m_reward", &UIResultSequence::m_reward);
    t.Field("m_finishText", &UIResultSequence::m_finishText);
    t.Field("m_finishTextId", &UIResultSequence::m_finishTextId);
    t.Field("m_winColor", &UIResultSequence::m_winColor);
    t.Field("m_placeColor", &UIResultSequence::m_placeColor);
    t.Field("m_beatTime", &UIResultSequence::m_beatTime);
    t.Field("m_popTime", &UIResultSequence::m_popTime);
    t.Field("m_slideTime", &UIResultSequence::m_slideTime);
    t.Field("m_barDelay", &UIResultSequence::m_barDelay);
    t.Field("m_slideDistance", &UIResultSequence::m_slideDistance);
    t.Field("m_countTime", &UIResultSequence::m_countTime);
    t.Field("m_nextTime", &UIResultSequence::m_nextTime);
}

int32_t UIResultSequence::CountedScore(int32_t total, float t, float duration)
{
    if (duration <= 0.0f || t >= duration)
        return total;
    if (t <= 0.0f)
        return 0;
    // Ease out: quick at first, settling on the total.
    const float u = 1.0f - t / duration;
    return static_cast<int32_t>(std::lround(static_cast<float>(total) * (1.0f - u * u)));
}

bool UIResultSequence::IsCounted() const
{
    // The last bar starts latest, so it decides. Four bars at the default timings are done at 0.7
    // + 0.21 + 0.8 = 1.71 seconds. The empty check keeps the unsigned size() - 1 from wrapping.
    const float last = m_bars.empty() ? 0.0f : static_cast<float>(m_bars.size() - 1) * m_barDelay;
    return m_time >= m_beatTime + last + m_countTime;
}

void UIResultSequence::Start()
{
    m_time = 0.0f;
    if (UI::Image* background = m_background.Get())
    {
        Rgba c = background->Color();
        c.a = 0.0f;
        background->SetColor(c);
    }
    if (UI::Text* headline = m_headline.Get())
    {
        headline->SetText(HudText::Localised(m_finishTextId, m_finishText));
        headline->SetColor(m_placeColor);
        SetScale(headline, 0.0f);
    }
    for (auto* line : {&m_breakdown, &m_why})
        if (UI::Text* text = line->Get())
            text->SetText("");
    if (GameObject* burst = m_winBurst.Get())
        burst->SetActive(false);
    // NEXT is kept from taking input as well as hidden, until Update reaches m_nextTime.
    if (UI::CanvasGroup* next = m_next.Get())
    {
        next->SetAlpha(0.0f);
        next->SetInteractable(false);
        next->SetBlocksRaycasts(false);
    }

    const RankingManager* ranking = RankingManager::Instance();
    const GameManager* game = GameManager::Instance();
    if (!ranking)
        return;
    const auto& entries = ranking->NowGameRanking();
    const auto& bars = ranking->RankBars();
    // Bar k shows entry k, so the pairing follows ranking order and stops at the shorter list.
    for (size_t k = 0; k < bars.size() && k < entries.size(); ++k)
    {
        Bar bar;
        if (UI::Image* image = bars[k].image.Get())
        {
            bar.rect = image->GetGameObject().GetComponent<UI::RectTransform>();
            bar.group = image->GetGameObject().GetComponent<UI::CanvasGroup>();
        }
        bar.score = bars[k].score;
        // The resting position has to be read before PlaceBars first shifts the bar, as every
        // later position is measured from it.
        bar.home = bar.rect ? bar.rect->AnchoredPosition() : Vec2{};
        bar.total = entries[k].score;
        m_bars.push_back(bar);
    }
    // Place is the entry's index plus one; it stays 0 if mower 0 is not in the ranking.
    for (size_t k = 0; k < entries.size(); ++k)
        if (entries[k].id == 0)
            m_place = static_cast<int32_t>(k) + 1;
    // Applies the time-zero state in this same frame; at the default timings the bars are moved
    // aside, transparent and at 0.
    PlaceBars();

    if (!game)
        return;
    std::array<MowerScore, MOWERS> scores;
    std::array<MowerTally, MOWERS> tallies;
    for (size_t n = 0; n < MOWERS; ++n)
    {
        scores[n] = game->Score(static_cast<int>(n));
        tallies[n] = game->Tally(static_cast<int>(n));
    }
    // WhyLost gives nothing when the player is first, so the text stays empty until Reveal can
    // fill it from the reward.
    if (const auto loss = ResultLines::WhyLost(entries, scores, tallies))
        m_whyText = ResultLines::LossLine(*loss);
}

// Swaps the opening text for the result. Setting m_revealed here is what keeps Update from calling
// it again.
void UIResultSequence::Reveal()
{
    m_revealed = true;
    if (UI::Text* headline = m_headline.Get())
    {
        headline->SetText(ResultLines::Headline(m_place));
        headline->SetColor(m_place == 1 ? m_winColor : m_placeColor);
    }
    if (GameObject* burst = m_winBurst.Get(); burst && m_place == 1)
        burst->SetActive(true);
    if (UI::Text* breakdown = m_breakdown.Get())
        if (const GameManager* game = GameManager::Instance())
            breakdown->SetText(ResultLines::Breakdown(game->Score(0)));
    // The star is given by the time the beat is over (the frame the ranking stood).
    if (const RoundReward* reward = m_reward.Get(); reward && m_place == 1)
        m_whyText = reward->Line();
    if (UI::Text* why = m_why.Get())
        why->SetText(m_whyText);
}

// Sets each bar from its home and the clock, never from where it was last frame, so repeated calls
// do not add up.
void UIResultSequence::PlaceBars()
{
    for (size_t k = 0; k < m_bars.size(); ++k)
    {
        Bar& bar = m_bars[k];
        // Time since this bar's own start, negative while it waits. At the defaults bar 2 starts
        // at 0.7 + 2 * 0.07 = 0.84 seconds.
        const float t = m_time - m_beatTime - static_cast<float>(k) * m_barDelay;
        const float u = m_slideTime > 0.0f ? Mathf::Clamp01(t / m_slideTime) : (t >= 0.0f ? 1.0f : 0.0f);
        // Cubic ease out: halfway through the slide u is 0.5 and arrived is 0.875, which leaves
        // 52.5 of the default 420 to go. The same value serves as the bar's alpha.
        const float arrived = 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u);
        if (UI::RectTransform* rect = bar.rect.Get())
            rect->SetAnchoredPosition(bar.home + Vec2{(1.0f - arrived) * m_slideDistance, 0.0f});
        if (UI::CanvasGroup* group = bar.group.Get())
            group->SetAlpha(arrived);
        if (UI::Text* score = bar.score.Get())
            score->SetText(std::to_string(CountedScore(bar.total, t, m_countTime)));
    }
}

void UIResultSequence::Update()
{
    // Unscaled: the result comes on at its pace whatever the game's time does.
    m_time += Time::UnscaledDeltaTime();
    if (UI::Image* background = m_background.Get())
    {
        Rgba c = background->Color();
        // The ground darkens in step with the beat and reaches full strength as the result
        // appears; a beat of zero sets it at once.
        c.a = m_backgroundAlpha * (m_beatTime > 0.0f ? Mathf::Clamp01(m_time / m_beatTime) : 1.0f);
        background->SetColor(c);
    }
    if (!m_revealed && m_time >= m_beatTime)
        Reveal();
    // The pop's time starts over at the reveal, so the result pops in as the first text did.
    // Reveal comes before this so that the new text gets the new time in its first frame.
    SetScale(m_headline.Get(),
             UIWinCelebration::PopScale(m_revealed ? m_time - m_beatTime : m_time, m_popTime));
    PlaceBars();
    if (UI::CanvasGroup* next = m_next.Get())
    {
        // At the defaults NEXT fades in from 1.5 to 1.7 seconds, but takes input from 1.5 on.
        const float shown = Mathf::Clamp01((m_time - m_nextTime) / NEXT_FADE_TIME);
        next->SetAlpha(shown);
        next->SetInteractable(m_time >= m_nextTime);
        next->SetBlocksRaycasts(m_time >= m_nextTime);
    }
}

} // namespace Pellora
