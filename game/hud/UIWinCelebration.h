#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec2.h"

#include <cstdint>
#include <vector>

namespace Platform::UI
{
class Image;
class RectTransform;
} // namespace Platform::UI

namespace Pellora
{

/// A short celebration for a won round, played when its object first shows
/// (the ranking's "YOU WIN!"): the text pops up from nothing, overshooting a
/// little, while a burst of confetti flies out from behind it and falls away.
/// The confetti's paths come from a fixed seed, so every run looks alike and
/// the game's shared random sequence is left alone.
class UIWinCelebration : public Platform::Component
{
public:
    /// First frame shown: makes the confetti pieces and starts the pop and the burst.
    void Start() override;
    /// Every frame: the pop's scale and each piece's flight.
    void Update() override;

    /// Seconds since the celebration began.
    float Elapsed() const { return m_time; }
    /// Whether the confetti is still in the air.
    bool IsBursting() const { return m_time < m_lifetime; }
    /// The scale of the popping text at `t` seconds into a pop of `duration`:
    /// 0 at the start, a little over 1 on the way, exactly 1 from `duration` on.
    static float PopScale(float t, float duration);

    static void Describe(Platform::TypeBuilder<UIWinCelebration>& t);

private:
    struct Piece
    {
        Platform::Handle<Platform::UI::RectTransform> rect;
        Platform::Handle<Platform::UI::Image> image;
        Platform::Vec2 velocity;
        float spin = 0.0f;
        Platform::Rgba color;
    };
    void Place(Piece& piece) const;

    Platform::Handle<Platform::UI::RectTransform> m_pop;
    Platform::Handle<Platform::UI::RectTransform> m_confetti;
    int32_t m_pieceCount = 36;
    std::vector<Platform::Rgba> m_colors;
    /// Launch speed range and the fall, in canvas units per second (squared).
    float m_speedMin = 380.0f;
    float m_speedMax = 820.0f;
    float m_gravity = 1300.0f;
    float m_lifetime = 1.6f;
    float m_popTime = 0.45f;
    uint32_t m_seed = 7u;

    std::vector<Piece> m_pieces;
    float m_time = 0.0f;
};

} // namespace Pellora
