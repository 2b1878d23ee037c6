#pragma once
#include "platform/core/objects/Component.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/tasks/Task.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace BaseSystem
{

/// The localised text table: the display texts of the device's language, by
/// key, read once before the manager's first frame from the text resource
/// "Text/TextQRN37_<Language>" (English or Japanese; every other language falls
/// back to English).
///
/// Table format: lines split at "\n" (a "\r" stays in the line); a line
/// without a comma is skipped; the key is everything before the first comma;
/// the text is the rest, with "<br>" turned into a line feed and every leading
/// and trailing double quote removed. A leading UTF-8 byte-order mark is
/// skipped. A key that repeats is a warning with file and line, and the later
/// line wins. A missing table is logged; the manager then stays not ready.
class LocalizeTextManager final : public Platform::Component
{
public:
    static constexpr std::string_view BASE_CSV_NAME = "TextQRN37_";

    /// Makes the object "LocalizeTextManager" with the manager once; returns the object.
    static Platform::GameObject& Create();
    /// The manager, or nullptr before Create().
    static LocalizeTextManager* Instance();
    /// The resource path of a language's table ("Text/TextQRN37_English").
    static std::string TablePath(Platform::SystemLanguage language);

    /// Loads the table of `lang` (after the fallback) unless that language was requested already.
    void Setup(Platform::SystemLanguage lang, bool isAsync);
    /// The text of `textKey`, or nullptr when the table has no such key.
    const std::string* Get(const std::string& textKey) const;
    /// True once a table has been read completely.
    bool IsReady() const { return m_setuped; }
    /// The language whose table was requested last, after the fallback.
    Platform::SystemLanguage Language() const { return m_language; }

    /// Loads the device language's table, synchronously.
    void Start() override;

private:
    Platform::Task CoSetup(Platform::SystemLanguage lang, bool isAsync);
    /// Adds the entries of `text`; a repeated key is logged and its later line wins.
    void ReadTable(const std::string& text, const std::string& path);

    std::vector<Platform::SystemLanguage> SupportedLanguageTable{Platform::SystemLanguage::English,
                                                                 Platform::SystemLanguage::Japanese};
    std::unordered_map<std::string, std::string> m_textBox;
    Platform::SystemLanguage m_language = Platform::SystemLanguage::Unknown;
    bool m_setuped = false;
    bool m_setupStarted = false;
};

} // namespace BaseSystem
