#pragma once
#include "platform/math/Rgba.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Pellora
{

/// What a player earns by winning: a star per won round, and the mower colours
/// the stars unlock, one of which the player's mower wears. Kept in the save
/// store under keys of their own (the file's format is unchanged); without a
/// store (a test scene) they live in memory for the run. Main thread only.
class MowerColours
{
public:
    /// Save store keys: the stars earned so far, and the index of the colour chosen.
    static constexpr std::string_view STARS_KEY = "RewardStars";
    static constexpr std::string_view CHOSEN_KEY = "MowerColour";
    /// How many colours there are; colour 0 is the mower's own and needs no star.
    static constexpr int COUNT = 5;

    /// Colour `index` (0..COUNT-1; others give colour 0).
    static Platform::Rgba Colour(int index);
    /// The stars that unlock colour `index`.
    static int32_t StarsFor(int index);
    /// Its name as players read it, from the localised table ("Pink").
    static std::string Name(int index);

    /// Stars earned so far (never negative).
    static int32_t Stars();
    /// One more star (a won round); returns the colour it unlocked, or -1.
    static int AddStar();
    /// Whether colour `index` is unlocked.
    static bool IsUnlocked(int index);
    /// The colour the mower wears: the one chosen while it is unlocked, else colour 0.
    static int Chosen();
    /// Chooses an unlocked colour; false (and nothing changes) for a locked or unknown one.
    static bool Choose(int index);
    /// Goes up whenever the chosen colour changes, so that what shows it can follow.
    static uint32_t Changes();

    /// Tests: forgets the in-memory values used while there is no store.
    static void ResetForTests();
};

} // namespace Pellora
