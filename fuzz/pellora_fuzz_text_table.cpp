// Arbitrary bytes as the English text table, loaded the way the game loads it.
// Must hold: no crash; the table is ready exactly when no key repeats, and then
// every key of a line with a comma has its text, with no "<br>" left in it and
// no quote at either end; a repeated key is logged once with the file and line.
#include "app/services/LocalizeTextManager.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/scene/Assets.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

using namespace Platform;
using BaseSystem::LocalizeTextManager;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::QuietLog();
    Application::SetHeadless(true);
    Application::SetLanguage(SystemLanguage::French); // falls back to the English table
    Assets::SetRoot(FuzzSupport::ScratchDir() + "/assets");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string file = Assets::PathOf(LocalizeTextManager::TablePath(SystemLanguage::English) + ".txt");
    FuzzSupport::WriteFile(file, text);
    Assets::ClearCache();

    // The keys the table must hold, and whether one repeats.
    std::set<std::string> keys;
    bool repeats = false;
    for (size_t start = 0; start <= text.size();)
    {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (size_t comma = line.find(','); comma != std::string_view::npos)
            repeats |= !keys.emplace(line.substr(0, comma)).second;
        start = end + 1;
    }

    auto engine = std::make_unique<Engine>();
    LogCapture log;
    LocalizeTextManager::Create();
    engine->RunFrames(1);
    const LocalizeTextManager* manager = LocalizeTextManager::Instance();
    FuzzSupport::Check(manager && manager->Language() == SystemLanguage::English, "French does not fall back");
    FuzzSupport::Check(manager->IsReady() == !repeats, repeats ? "a table with a repeated key is used"
                                                                : "a table without a repeated key is not used");
    if (repeats)
    {
        FuzzSupport::Check(log.Count(LogLevel::Error) == 1, "a repeated key is not logged exactly once");
        FuzzSupport::Check(log.Count(LogLevel::Error, "Text/TextQRN37_English.txt line ") == 1,
                           "the repeated key's error does not name the file and line");
        return 0;
    }
    FuzzSupport::Check(log.Count(LogLevel::Error) == 0 && log.Count(LogLevel::Warning) == 0,
                       "a good table logs a problem");
    for (const std::string& key : keys)
    {
        const std::string* value = manager->Get(key);
        FuzzSupport::Check(value != nullptr, "a key of the table is missing: " + key);
        FuzzSupport::Check(value->find("<br>") == std::string::npos, "a \"<br>\" is left in the text of " + key);
        FuzzSupport::Check(value->empty() || (value->front() != '"' && value->back() != '"'),
                           "a quote is left at an end of the text of " + key);
    }
    return 0;
}
