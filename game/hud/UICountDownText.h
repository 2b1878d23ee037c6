#pragma once
#include "platform/core/data/ComponentRegistry.h"

#include <cstdint>
#include <string>

namespace Platform::UI
{
class Text;
}

namespace Pellora
{

class GameManager;

/// The countdown that starts a game: shows the whole seconds left, each number
/// popping up from nothing, then the closing text together with GameStart,
/// and a second later hides its whole top-level object. The only caller of
/// GameManager::GameStart. It counts from the scene's first frame, also while
/// the field builds behind the cover, but its last second never ends before the
/// field is built, so the game never starts on a half-built field; with
/// m_waitForField the last second also lasts until the field has been in view
/// for m_shownBeforeGo seconds, so "GO" comes when the cover has lifted.
class UICountDownText : public Platform::Component
{
public:
    /// Fraction of a second per unit of the pop-up scale (full size after 1/1.9 s).
    static constexpr float POP_RATE = 1.9f;

    /// First frame: shows the count, scale zero.
    void Start() override;
    /// Every frame: one step per second passed (the remainder carries over), else the pop-up.
    void Update() override;

    /// Whether the last second waits for the field to have been in view a while.
    bool WaitForField() const { return m_waitForField; }
    void SetWaitForField(bool wait) { m_waitForField = wait; }

    /// Seconds left: counts to 0 (game started) and then to -1 (hidden).
    int32_t Count() const { return m_count; }
    void SetCount(int32_t count) { m_count = count; }
    /// The text shown at zero.
    const std::string& LastText() const { return m_lastText; }
    void SetLastText(std::string text) { m_lastText = std::move(text); }

    static void Describe(Platform::TypeBuilder<UICountDownText>& t);

private:
    void Show(const std::string& text);
    /// Whether the last second may end: the field built, and in view long enough when waited for.
    bool FieldReadyForGo() const;

    Platform::Handle<Platform::UI::Text> m_text;
    int32_t m_count = 3;
    std::string m_lastText;
    /// A key of the localised table for the closing text; when the table has it, it replaces m_lastText.
    std::string m_lastTextId;
    float m_time = 0.0f;
    bool m_waitForField = false;
    float m_shownBeforeGo = 1.0f;
    Platform::Handle<GameManager> m_game;
};

} // namespace Pellora
