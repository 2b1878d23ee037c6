#include "game/rewards/MowerColours.h"

#include "app/services/LocalSaveData.h"
#include "game/hud/HudText.h"

#include <algorithm>
#include <array>
#include <limits>

using MirvoLib::LocalSaveData;

namespace Pellora
{

namespace
{

struct Entry
{
    Platform::Rgba colour;
    int32_t stars;
    const char* nameKey;
    const char* name;
};

// Apart from the rivals' blue, yellow and purple, and from the grass: a mower
// must never be mistaken for another or lost on the lawn.
constexpr std::array<Entry, MowerColours::COUNT> ENTRIES{{
    {{0.80f, 0.22f, 0.08f, 1.0f}, 0, "COLOUR_RED", "Red"},
    {{0.92f, 0.36f, 0.62f, 1.0f}, 2, "COLOUR_PINK", "Pink"},
    {{0.93f, 0.93f, 0.90f, 1.0f}, 4, "COLOUR_WHITE", "White"},
    {{0.20f, 0.21f, 0.25f, 1.0f}, 7, "COLOUR_GRAPHITE", "Graphite"},
    {{0.05f, 0.58f, 0.55f, 1.0f}, 10, "COLOUR_TEAL", "Teal"},
}};

// Stand-ins while no save store exists; the store, once there, wins.
int32_t s_stars = 0;
int s_chosen = 0;
uint32_t s_changes = 0;

const Entry& At(int index)
{
    return ENTRIES[static_cast<size_t>(index >= 0 && index < MowerColours::COUNT ? index : 0)];
}

int StoredChoice()
{
    if (LocalSaveData* save = LocalSaveData::instance())
        return save->GetInt(std::string(MowerColours::CHOSEN_KEY), 0);
    return s_chosen;
}

} // namespace

Platform::Rgba MowerColours::Colour(int index)
{
    return At(index).colour;
}

int32_t MowerColours::StarsFor(int index)
{
    return At(index).stars;
}

std::string MowerColours::Name(int index)
{
    return HudText::Localised(At(index).nameKey, At(index).name);
}

int32_t MowerColours::Stars()
{
    const int32_t stars =
        LocalSaveData::instance() ? LocalSaveData::instance()->GetInt(std::string(STARS_KEY), 0) : s_stars;
    return std::max(stars, 0);
}

int MowerColours::AddStar()
{
    const int32_t before = Stars();
    const int32_t after = before < std::numeric_limits<int32_t>::max() ? before + 1 : before;
    s_stars = after;
    if (LocalSaveData* save = LocalSaveData::instance())
        save->SetInt(std::string(STARS_KEY), after);
    for (int i = 0; i < COUNT; ++i)
        if (ENTRIES[static_cast<size_t>(i)].stars > before && ENTRIES[static_cast<size_t>(i)].stars <= after)
            return i;
    return -1;
}

bool MowerColours::IsUnlocked(int index)
{
    return index >= 0 && index < COUNT && Stars() >= ENTRIES[static_cast<size_t>(index)].stars;
}

int MowerColours::Chosen()
{
    const int chosen = StoredChoice();
    // A choice the stars do not cover (an old or hand-made file) wears the mower's own colour.
    return IsUnlocked(chosen) ? chosen : 0;
}

bool MowerColours::Choose(int index)
{
    if (!IsUnlocked(index))
        return false;
    if (index != Chosen())
        ++s_changes;
    s_chosen = index;
    if (LocalSaveData* save = LocalSaveData::instance())
        save->SetInt(std::string(CHOSEN_KEY), index);
    return true;
}

uint32_t MowerColours::Changes()
{
    return s_changes;
}

void MowerColours::ResetForTests()
{
    s_stars = 0;
    s_chosen = 0;
    ++s_changes;
}

} // namespace Pellora
