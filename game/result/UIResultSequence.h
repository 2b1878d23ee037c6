#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::UI
{
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace Platform::UI

namespace Pellora
{

class RankingManager;
class RoundReward;

/// How the ranking panel comes on when a round ends, so that the finish lands:
/// "FINISH!" pops over the field while the panel darkens (the beat), then the
/// headline turns into the result ("YOU WIN!" with its confetti, or the
/// place), the bars slide in one after the other with their scores counting
/// up, the player's total shows as grass and gems, a lost round says why (a won
/// one what it earned), and the NEXT control comes last. The ranking itself is the ranking manager's
/// (filled and shown by the end-of-game sequence); this only presents it.
/// Sits on the panel, so it starts when the panel is first shown; the panel's
/// scene data shows the beat's look from the start (no ground, no bars, no NEXT),
/// so the frame the panel comes on in, before this starts, shows no result yet.
class UIResultSequence : public Platform::Component
{
public:
    /// First shown: the beat's look; takes the ranking and works out the lines.
    void Start() override;
    /// Every frame: the beat, the reveal, the bars and counts, the NEXT control.
    void Update() override;

    /// Seconds since the panel came on (unscaled).
    float Elapsed() const { return m_time; }
    /// Whether the result has replaced "FINISH!" (the win's sound goes with it).
    bool IsRevealed() const { return m_revealed; }
    /// Whether every score has counted up to its total.
    bool IsCounted() const;
    /// The player's place, 1 the winner; 0 before the panel has started.
    int32_t PlayerPlace() const { return m_place; }
    /// The line under the ranking: why a lost round was lost, or what a won one earned.
    const std::string& WhyLine() const { return m_whyText; }
    /// The score shown `t` seconds into a count of `duration` up to `total`: 0 at the
    /// start, easing out, exactly `total` from `duration` on.
    static int32_t CountedScore(int32_t total, float t, float duration);

    static void Describe(Platform::TypeBuilder<UIResultSequence>& t);

private:
    struct Bar
    {
        Platform::Handle<Platform::UI::RectTransform> rect;
        Platform::Handle<Platform::UI::CanvasGroup> group;
        Platform::Handle<Platform::UI::Text> score;
        Platform::Vec2 home;
        int32_t total = 0;
    };
    void Reveal();
    void PlaceBars();

    Platform::Handle<Platform::UI::Text> m_headline;
    Platform::Handle<Platform::UI::Image> m_background;
    Platform::Handle<Platform::UI::Text> m_breakdown;
    Platform::Handle<Platform::UI::Text> m_why;
    Platform::Handle<Platform::GameObject> m_winBurst;
    Platform::Handle<Platform::UI::CanvasGroup> m_next;
    Platform::Handle<RoundReward> m_reward;
    std::string m_finishText = "FINISH!";
    std::string m_finishTextId = "RESULT_FINISH";
    Platform::Rgba m_winColor{1.0f, 0.85f, 0.2f, 1.0f};
    Platform::Rgba m_placeColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// The beat before the result, the pop of a headline, the slide and stagger of
    /// the bars, the count, and when NEXT shows; seconds from the panel's first frame.
    float m_beatTime = 0.7f;
    float m_popTime = 0.35f;
    float m_slideTime = 0.3f;
    float m_barDelay = 0.07f;
    float m_slideDistance = 420.0f;
    float m_countTime = 0.8f;
    float m_nextTime = 1.5f;

    /// How dark the panel's ground gets by the end of the beat.
    float m_backgroundAlpha = 0.72f;

    std::vector<Bar> m_bars;
    float m_time = 0.0f;
    bool m_revealed = false;
    int32_t m_place = 0;
    std::string m_whyText;
};

} // namespace Pellora
