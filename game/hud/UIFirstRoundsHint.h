#pragma once
#include "platform/core/data/ComponentRegistry.h"

#include <cstdint>
#include <string>

namespace Pellora
{

/// A hint of the countdown (the tutorial hand and its words, the gem hint) that
/// only a player's first rounds show: from level m_untilLevel on its object is
/// hidden. Its words can follow the character the player steers in this scene:
/// with the ids set, the localised text of the hint's SetLocalize becomes the
/// mower's, the fencer's (a stick to walk with) or the blade's (a flick to throw
/// it). Sits on the hint's root object.
class UIFirstRoundsHint : public Platform::Component
{
public:
    /// The player's character this scene has, as far as the hint's words go.
    enum class Character
    {
        Mower,
        Fencer,
        Blade,
    };

    /// Creation step (the scene's objects all exist): picks the words.
    void Awake() override;
    /// First frame: hides the hint past the first rounds.
    void Start() override;

    /// The character the scene's player object steers.
    static Character PlayersCharacter();
    /// Whether a player at `level` (0 the first round) still sees the hint.
    bool ShownAtLevel(int32_t level) const { return level < m_untilLevel; }

    static void Describe(Platform::TypeBuilder<UIFirstRoundsHint>& t);

private:
    int32_t m_untilLevel = 3;
    /// Text ids per character; empty keeps the hint's own.
    std::string m_mowerTextId;
    std::string m_fencerTextId;
    std::string m_bladeTextId;
};

} // namespace Pellora
