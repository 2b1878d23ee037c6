#pragma once
#include "platform/core/data/TemplateRef.h"
#include "platform/core/tasks/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

/// A text resource loaded asynchronously; `text` is set once done (nullopt when missing).
struct TextLoadOperation : AsyncOperation
{
    std::optional<std::string> text;
};

/// The asset folder (assets/ of the source tree, or --assets) and what lives in it.
class Assets
{
public:
    /// The folder; PELLORA_ASSETS in the environment overrides the built-in one.
    static const std::string& Root();
    static void SetRoot(std::string root);
    /// Full path of an asset path such as "Scenes/Game.json".
    static std::string PathOf(std::string_view assetPath);
    /// A file's bytes, or nullopt when it cannot be read.
    static std::optional<std::string> ReadFile(std::string_view assetPath);

    /// A text resource by path without extension ("Text/TextQRN37_English" -> .txt); nullopt if missing.
    static std::optional<std::string> LoadText(std::string_view resourcePath);
    /// The same, completing in a later frame.
    static std::shared_ptr<TextLoadOperation> LoadTextAsync(std::string_view resourcePath);

    /// A template by path without extension ("Templates/GrassTile"), cached, failures too.
    /// When it cannot be used: `problem`, if given, receives why (the file's own message
    /// the first time); without it the reason is logged, once.
    static TemplateRef LoadTemplate(std::string_view path, std::string* problem = nullptr);
    /// Every template file, by path without extension.
    static std::vector<std::string> TemplatePaths();
    /// The templates loaded so far (successfully), wherever they live; sorted.
    static std::vector<std::string> LoadedTemplatePaths();
    static void ClearCache();
};

} // namespace Platform
