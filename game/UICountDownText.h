#pragma once
#include "platform/core/ComponentRegistry.h"

#include <cstdint>
#include <string>

namespace Platform::UI
{
class Text;
}

namespace Pellora
{

/// The countdown that starts a game: shows the whole seconds left, each number
/// popping up from nothing, then the closing text together with GameStart,
/// and a second later hides its whole top-level object. The only caller of
/// GameManager::GameStart.
class UICountDownText : public Platform::Component
{
public:
    /// Fraction of a second per unit of the pop-up scale (full size after 1/1.9 s).
    static constexpr float POP_RATE = 1.9f;

    /// First frame: shows the count, scale zero.
    void Start() override;
    /// Every frame: one step per second passed (the remainder carries over), else the pop-up.
    void Update() override;

    /// Seconds left: counts to 0 (game started) and then to -1 (hidden).
    int32_t Count() const { return m_count; }
    void SetCount(int32_t count) { m_count = count; }
    /// The text shown at zero.
    const std::string& LastText() const { return m_lastText; }
    void SetLastText(std::string text) { m_lastText = std::move(text); }

    static void Describe(Platform::TypeBuilder<UICountDownText>& t);

private:
    void Show(const std::string& text);

    Platform::Handle<Platform::UI::Text> m_text;
    int32_t m_count = 3;
    std::string m_lastText;
    /// A key of the localised table for the closing text; when the table has it, it replaces m_lastText.
    std::string m_lastTextId;
    float m_time = 0.0f;
};

} // namespace Pellora
