// Arbitrary bytes as the English text table, loaded the way the game loads it.
// Must hold: no crash; the table is ready; every key of a line with a comma
// (after a leading byte-order mark) has its text, with no "<br>" left in it and
// no quote at either end; each repeat of a key is one warning with the file and
// line, and nothing else is logged.
#include "app/services/LocalizeTextManager.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Application.h"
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

    // The keys the table must hold, and how many lines repeat one.
    std::set<std::string> keys;
    int repeats = 0;
    constexpr std::string_view BOM = "\xEF\xBB\xBF";
    for (size_t start = text.starts_with(BOM) ? BOM.size() : 0; start <= text.size();)
    {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (size_t comma = line.find(','); comma != std::string_view::npos)
            repeats += keys.emplace(line.substr(0, comma)).second ? 0 : 1;
        start = end + 1;
    }

    auto engine = std::make_unique<Engine>();
    LogCapture log;
    LocalizeTextManager::Create();
    engine->RunFrames(1);
    const LocalizeTextManager* manager = LocalizeTextManager::Instance();
    FuzzSupport::Check(manager && manager->Language() == SystemLanguage::English,
                       "French does not fall back");
    FuzzSupport::Check(manager->IsReady(), "a table that was read is not used");
    FuzzSupport::Check(log.Count(LogLevel::Error) == 0, "a table logs an error");
    FuzzSupport::Check(log.Count(LogLevel::Warning) == repeats, "not one warning per repeated key");
    FuzzSupport::Check(log.Count(LogLevel::Warning, "Text/TextQRN37_English.txt line ") == repeats,
                       "a repeated key's warning does not name the file and line");
    for (const std::string& key : keys)
    {
        const std::string* value = manager->Get(key);
        FuzzSupport::Check(value != nullptr, "a key of the table is missing: " + key);
        FuzzSupport::Check(value->find("<br>") == std::string::npos,
                           "a \"<br>\" is left in the text of " + key);
        FuzzSupport::Check(value->empty() || (value->front() != '"' && value->back() != '"'),
                           "a quote is left at an end of the text of " + key);
    }
    return 0;
}
