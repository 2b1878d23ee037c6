/*
 * Keeps the latest round results as text in the save store and turns them into a signed score.
 * Stored text passes through Cleaned on the way in and on the way out, so what gets counted is
 * short and holds only W and L.
 */
#include "game/rivals/RecentResults.h"

#include "app/services/LocalSaveData.h"
#include "platform/core/runtime/Log.h"

#include <algorithm>

using namespace Platform;

namespace Pellora
{

namespace
{
std::string Cleaned(std::string_view stored)
{
    std::string record;
    for (char c : stored)
        if (c == 'W' || c == 'L')
            record += c;
    if (record.size() != stored.size())
    {
        static bool warned = false;
        if (!warned)
            Log::Warning("Pellora.RecentResults: the save store's \"" + std::string(RecentResults::KEY) +
                         "\" holds more than W and L; only those are read (the value is rewritten after the "
                         "next round)");
        warned = true;
    }
    // The oldest results stand at the front, so the cut is made there: "WWLLW" with a new "L" is
    // six long and becomes "WLLWL".
    if (record.size() > static_cast<size_t>(RecentResults::KEPT))
        record.erase(0, record.size() - static_cast<size_t>(RecentResults::KEPT));
    return record;
}
} // namespace

std::string RecentResults::Read()
{
    const MirvoLib::LocalSaveData* save = MirvoLib::LocalSaveData::instance();
    return save ? Cleaned(save->GetString(std::string(KEY), "")) : std::string();
}

void RecentResults::Add(bool won)
{
    MirvoLib::LocalSaveData* save = MirvoLib::LocalSaveData::instance();
    if (!save)
        return;
    // The new letter goes on before the second cleaning, which drops the oldest result once the
    // record is full.
    save->SetString(std::string(KEY), Cleaned(Read() + (won ? "W" : "L")));
}

int RecentResults::FormOf(std::string_view record)
{
    const auto wins = std::count(record.begin(), record.end(), 'W');
    const auto losses = std::count(record.begin(), record.end(), 'L');
    return static_cast<int>(wins - losses);
}

int RecentResults::Form()
{
    return FormOf(Read());
}

} // namespace Pellora
