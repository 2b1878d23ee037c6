#pragma once

namespace Platform
{
class GameObject;
}

namespace Pellora
{

/// The one numbering of the four mowers that the scores, the round's tally and
/// the HUD share: 0 the player's mower (tag "Player"), 1..3 the computer mowers
/// (tag "NPC") whose Id is 0..2. Read off a mower's root object.
class MowerNumber
{
public:
    /// Mowers in a round: the player and three computer mowers.
    static constexpr int MOWERS = 4;

    /// The number of the mower at `root`, or -1 for anything else (a computer mower's Id past 0..2 too).
    static int Of(const Platform::GameObject* root);
    /// The Id of the computer mower at `root` (tag "NPC"), or -1 when it is none; scene data may give
    /// any Id, so a negative one also reads as none to callers that index by it.
    static int NpcId(const Platform::GameObject* root);
};

} // namespace Pellora
