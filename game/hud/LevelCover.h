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

/// The caption on the white cover while the field is built and while the
/// scene reloads: "LEVEL 4", faded with the cover itself. Its canvas sorts
/// above the fader's. Levels count from 1 on screen (the save store's level 0
/// reads "LEVEL 1"); during the reload's fade-out the store already holds the
/// next level, so the caption names the round that is coming.
class LevelCover : public Platform::Component
{
public:
    /// First frame: notes the text's own opacity.
    void Start() override;
    /// Every frame: the caption's opacity follows the cover; its level follows the save store.
    void Update() override;

    /// The level number on screen now (1-based), 0 before it was first shown.
    int32_t ShownLevel() const { return m_shownLevel; }

    static void Describe(Platform::TypeBuilder<LevelCover>& t);

private:
    Platform::Handle<Platform::UI::Text> m_text;
    /// Key of the caption in the localised table; "{0}" is the level.
    std::string m_textId = "COVER_LEVEL";
    /// The caption while the table lacks the key.
    std::string m_format = "LEVEL {0}";
    float m_textAlpha = 1.0f;
    int32_t m_shownLevel = 0;
    bool m_shownFromTable = false;
};

} // namespace Pellora
