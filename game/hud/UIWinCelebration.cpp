/*
 * Plays a win burst from one clock, m_time. Start scales the text to nothing and creates the
 * confetti under its root; each Update then advances the clock, rescales the text and places the
 * pieces. A piece's position, spin and fade are computed afresh from its launch values and the
 * time, not accumulated, so the frame rate does not alter its path.
 */
#include "game/hud/UIWinCelebration.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/time/Time.h"
#include "platform/math/LocalRandom.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

using namespace Platform;

namespace Pellora
{

namespace
{
const Vec2 PIECE_SIZE{14.0f, 24.0f};
} // namespace

void UIWinCelebration::Describe(TypeBuilder<UIWinCelebration>& t)
{
    t.Field("m_pop", &UIWinCelebration::m_pop);
    t.Field("m_confetti", &UIWinCelebration::m_confetti);
    t.Field("m_pieceCount", &UIWinCelebration::m_pieceCount);
    t.Field("m_colors", &UIWinCelebration::m_colors);
    t.Field("m_speedMin", &UIWinCelebration::m_speedMin);
    t.Field("m_speedMax", &UIWinCelebration::m_speedMax);
    t.Field("m_gravity", &UIWinCelebration::m_gravity);
    t.Field("m_lifetime", &UIWinCelebration::m_lifetime);
    t.Field("m_popTime", &UIWinCelebration::m_popTime);
    t.Field("m_seed", &UIWinCelebration::m_seed);
}

float UIWinCelebration::PopScale(float t, float duration)
{
    if (duration <= 0.0f || t >= duration)
        return 1.0f;
    // Ease out with a slight overshoot (about 10 %) before it settles on 1.
    constexpr float BACK = 1.70158f;
    // u runs from -1 to 0. At t = 0 the terms give 1 - 2.70158 + 1.70158 = 0; halfway, u = -0.5
    // gives about 1.09; as u reaches 0 the result reaches 1.
    const float u = std::max(t, 0.0f) / duration - 1.0f;
    return 1.0f + (BACK + 1.0f) * u * u * u + BACK * u * u;
}

void UIWinCelebration::Start()
{
    m_time = 0.0f;
    if (UI::RectTransform* pop = m_pop.Get())
        pop->GetTransform().SetLocalScale(Vec3::Zero());
    UI::RectTransform* root = m_confetti.Get();
    if (!root || m_pieceCount <= 0)
        return;
    // The colour pick below takes i modulo the list size, so an empty list would divide by zero.
    if (m_colors.empty())
        m_colors.push_back(Rgba::White());
    // Not the shared source: the next round's play depends on its sequence.
    LocalRandom random{m_seed};
    m_pieces.reserve(static_cast<size_t>(m_pieceCount));
    for (int32_t i = 0; i < m_pieceCount; ++i)
    {
        GameObject& object = GameObject::Create("Confetti" + std::to_string(i));
        object.GetTransform().SetParent(&root->GetTransform(), false);
        UI::RectTransform& rect = object.AddComponent<UI::RectTransform>();
        rect.SetAnchorMin({0.5f, 0.5f});
        rect.SetAnchorMax({0.5f, 0.5f});
        rect.SetSizeDelta(PIECE_SIZE);
        UI::Image& image = object.AddComponent<UI::Image>();
        image.SetRaycastTarget(false);
        // Mostly upward, spread over a wide fan, so the pieces rise and rain down.
        const float angle = Mathf::DEG2RAD * random.Range(20.0f, 160.0f);
        // A piece draws its angle, speed and spin in this order; an added or swapped draw changes
        // the paths for the same seed.
        const float speed = random.Range(m_speedMin, m_speedMax);
        Piece piece;
        piece.rect = &rect;
        piece.image = &image;
        piece.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        piece.spin = random.Range(-540.0f, 540.0f);
        piece.color = m_colors[static_cast<size_t>(i) % m_colors.size()];
        m_pieces.push_back(piece);
        Place(m_pieces.back());
    }
}

void UIWinCelebration::Place(Piece& piece) const
{
    UI::RectTransform* rect = piece.rect.Get();
    UI::Image* image = piece.image.Get();
    if (!rect || !image)
        return;
    // Clamped, so a late frame leaves the piece where it was at the end of its lifetime rather
    // than further along.
    const float t = std::min(m_time, m_lifetime);
    rect->SetAnchoredPosition(piece.velocity * t + Vec2{0.0f, -0.5f * m_gravity * t * t});
    rect->GetTransform().SetLocalRotation(Quat::Euler(0.0f, 0.0f, piece.spin * t));
    // Full colour most of the way, then gone by the end of the lifetime.
    const float fade = m_lifetime > 0.0f ? Mathf::Clamp01(1.0f - std::pow(t / m_lifetime, 3.0f)) : 0.0f;
    // The fade is cubic: at half the lifetime, 1 - 0.125 leaves 87.5 % of the colour's own alpha.
    image->SetColor({piece.color.r, piece.color.g, piece.color.b, piece.color.a * fade});
}

void UIWinCelebration::Update()
{
    m_time += Time::DeltaTime();
    if (UI::RectTransform* pop = m_pop.Get())
    {
        const float s = PopScale(m_time, m_popTime);
        pop->GetTransform().SetLocalScale({s, s, 1.0f});
    }
    // Tests the previous frame's time, so the first frame past the end still places the pieces,
    // now with zero alpha. With a lifetime of 1.6, a step from 1.59 to 1.61 places them; the next
    // frame returns here.
    if (m_time - Time::DeltaTime() > m_lifetime)
        return; // every piece has faded; nothing moves any more
    for (Piece& piece : m_pieces)
        Place(piece);
}

} // namespace Pellora
