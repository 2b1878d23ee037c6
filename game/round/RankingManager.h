#pragma once
#include "app/SingletonComponent.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Rgba.h"

#include <cstdint>
#include <vector>

namespace Platform::UI
{
class Image;
class Text;
} // namespace Platform::UI

namespace Pellora
{

/// The ranking panel: shows a finished game's result, one bar per place with
/// the place, the mower's name, its score and its colour, and a victory effect
/// 4 s later when the player came first. The game flow controller fills and
/// sorts the ranking; this class only shows it. Per-scene singleton.
///
/// The rivals' names are the HUD's (HudText::MowerName: from the localised
/// table, "PL1".."PL3" without it), and the bar's texts take the colour that
/// reads best on it.
class RankingManager : public BaseSystem::SingletonComponent<RankingManager>
{
public:
    /// One ranking entry: mower number (0 the player, 1..3 the computer mowers) and total score.
    struct RankData
    {
        int32_t id = 0;
        int32_t score = 0;
        RankData() = default;
        RankData(int i, int s) : id(i), score(s) {}
        bool operator==(const RankData&) const = default;
        static void Describe(Platform::TypeBuilder<RankData>& t);
    };

    /// The UI parts of one ranking bar.
    struct RankBarObj
    {
        Platform::Handle<Platform::UI::Image> image;
        Platform::Handle<Platform::UI::Text> rank;
        Platform::Handle<Platform::UI::Text> name;
        Platform::Handle<Platform::UI::Text> score;
        static void Describe(Platform::TypeBuilder<RankBarObj>& t);
    };

    /// Seconds from the end of the game to the victory effect.
    static constexpr float VICTORY_DELAY = 4.0f;

    /// The colour of the texts on a bar of colour `bar`: near-white on dark and
    /// mid-tone bars, near-black on light ones, whichever contrasts more.
    static Platform::Rgba TextColorOn(Platform::Rgba bar);

    /// First frame: hides the panel.
    void Start() override;
    /// Fills the bars from the ranking, top place first; notes whether the player is first.
    void SetRankingBar();
    /// Shows the panel.
    void OnObj();
    /// Schedules the victory effect when the player won.
    void PlayClearEffect();
    /// The delayed "VictoryEffect" call: shows the effect and the win objects.
    void VictoryEffect();

    /// The ranking of this game, best first (filled by the game flow controller).
    std::vector<RankData>& NowGameRanking() { return m_nowGameRanking; }
    const std::vector<RankData>& NowGameRanking() const { return m_nowGameRanking; }
    void SetNowGameRanking(std::vector<RankData> ranking) { m_nowGameRanking = std::move(ranking); }
    /// Whether the player holds first place.
    bool IsPlayerWin() const { return m_isPlayerWin; }
    /// The ranking panel.
    Platform::GameObject* Panel() const { return m_obj.Get(); }
    /// Sets the colour of mower number `num` (the player's chosen colour, before the bars are filled).
    void SetCharaColor(int num, Platform::Rgba color);
    /// The bars of the panel, top place first.
    const std::vector<RankBarObj>& RankBars() const { return m_rankBarObjs; }

    static void Describe(Platform::TypeBuilder<RankingManager>& t);

private:
    Platform::Handle<Platform::GameObject> m_obj;
    std::vector<RankData> m_nowGameRanking;
    std::vector<int32_t> m_worldRanking;
    std::vector<Platform::Rgba> m_charaColor;
    std::vector<RankBarObj> m_rankBarObjs;
    Platform::Handle<Platform::GameObject> m_clearEffect;
    std::vector<Platform::Handle<Platform::GameObject>> m_winObj;
    bool m_isPlayerWin = false;
};

} // namespace Pellora
