#include "app/services/LocalizeTextManager.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Handle.h"
#include "platform/core/runtime/Log.h"
#include "platform/scene/Assets.h"

namespace BaseSystem
{

namespace
{
Platform::Handle<LocalizeTextManager> s_instance;

// Works from left to right and goes on behind each inserted text, so a replacement is never
// searched again. `from` must not be empty: an empty text matches at every position and the loop
// would not end.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to)
{
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}
} // namespace

Platform::GameObject& LocalizeTextManager::Create()
{
    if (LocalizeTextManager* live = s_instance.Get())
        return live->GetGameObject();
    Platform::GameObject& object = Platform::GameObject::Create("LocalizeTextManager");
    s_instance = object.AddComponent<LocalizeTextManager>();
    return object;
}

LocalizeTextManager* LocalizeTextManager::Instance()
{
    return s_instance.Get();
}

std::string LocalizeTextManager::TablePath(Platform::SystemLanguage language)
{
    return "Text/" + std::string(BASE_CSV_NAME) + Platform::LanguageName(language);
}

void LocalizeTextManager::Start()
{
    Setup(Platform::Application::Language(), false);
}

void LocalizeTextManager::Setup(Platform::SystemLanguage lang, bool isAsync)
{
    // The first request always loads: a device that reports no language at all
    // would otherwise match the initial "unknown" and never get the English table.
    if (m_setupStarted && lang == m_language)
        return;
    m_setupStarted = true;
    StartCoroutine(CoSetup(lang, isAsync));
}

Platform::Task LocalizeTextManager::CoSetup(Platform::SystemLanguage lang, bool isAsync)
{
    // English stands unless the loop finds `lang` in the supported table, so French, for example,
    // leads to "Text/TextQRN37_English".
    m_language = Platform::SystemLanguage::English;
    for (Platform::SystemLanguage supported : SupportedLanguageTable)
        if (supported == lang)
        {
            m_language = supported;
            break;
        }
    std::string path = TablePath(m_language);

    std::optional<std::string> text;
    if (!isAsync)
    {
        text = Platform::Assets::LoadText(path);
    }
    else
    {
        std::shared_ptr<Platform::TextLoadOperation> load = Platform::Assets::LoadTextAsync(path);
        co_await Platform::WaitForOperation{load};
        // A null operation leaves `text` empty, which the check below treats as a missing table.
        if (load)
            text = load->text;
    }
    if (!text)
    {
        // No table: stays not ready, and SetLocalize texts keep their scene text.
        Platform::Log::Warning("LocalizeTextManager: the text table " +
                               Platform::Assets::PathOf(path + ".txt") +
                               " is missing or not a readable file; labels keep their scene texts");
        co_return;
    }

    // The flag follows the read, so IsReady cannot report the first table while it is half filled.
    ReadTable(*text, path);
    m_setuped = true;
}

void LocalizeTextManager::ReadTable(const std::string& text, const std::string& path)
{
    // A byte-order mark (some editors write one) is not part of the first key.
    constexpr std::string_view BOM = "\xEF\xBB\xBF";
    size_t start = std::string_view(text).starts_with(BOM) ? BOM.size() : 0;
    int lineNumber = 0;
    // The "<=" gives a text ending in a line feed one last empty line, which has no comma and is
    // skipped. At the end of the text `start` becomes size + 1, which stops the loop.
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++lineNumber;
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        // Only the first comma splits the line, so "greet,Hi, you" gives the key "greet" and the
        // text "Hi, you".
        size_t comma = line.find(',');
        if (comma == std::string_view::npos)
            continue;
        std::string key(line.substr(0, comma));
        std::string value(line.substr(comma + 1));
        ReplaceAll(value, "<br>", "\n");
        // A value made only of quotes has no other character to start from; it becomes empty,
        // because substr would throw on npos. Quotes inside the text stay.
        size_t first = value.find_first_not_of('"');
        value = first == std::string::npos ? std::string()
                                           : value.substr(first, value.find_last_not_of('"') - first + 1);
        // try_emplace leaves an existing entry alone and copies `value`, so the text is still
        // there to be moved in below.
        auto [it, added] = m_textBox.try_emplace(key, value);
        if (!added)
        {
            // One slip in a hand-edited table must not cost every other label its text.
            Platform::Log::Warning(
                "LocalizeTextManager: " + path + ".txt line " + std::to_string(lineNumber) + ": the key \"" +
                key + "\" is already in the table; this later line wins (make every key unique)");
            it->second = std::move(value);
        }
    }
}

// The pointer leads into the map: it survives later insertions, but the text behind it changes
// when a later read replaces that key's entry.
const std::string* LocalizeTextManager::Get(const std::string& textKey) const
{
    auto it = m_textBox.find(textKey);
    return it == m_textBox.end() ? nullptr : &it->second;
}

} // namespace BaseSystem
