/*
 * Turns asset paths into files under one root folder and caches the templates parsed from them.
 * Text loads and ReadTemplate both read through ReadFile, so its path check and its rule for
 * missing files hold for both. The root and the cache share one static state, set up by the first
 * call that needs it, and changing the root empties the cache. LoadTemplate answers from the cache
 * and fills it through ReadTemplate.
 */
#include "platform/scene/Assets.h"

#include "platform/core/data/DataNode.h"
#include "platform/core/data/JsonText.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Log.h"
#include "platform/scene/TemplateAsset.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace Platform
{

namespace
{
/// A template as loaded, or why it cannot be: failures are kept too, so that a
/// broken file is read and reported once, not at every reference.
struct CachedTemplate
{
    TemplateRef ref;
    std::string problem;
    /// The file is there but is no template; a missing one is said in full each time.
    bool fileBroken = false;
    // Set by the first failed LoadTemplate, whether the reason went to the caller or to the log.
    bool reported = false;
};

struct AssetState
{
    std::string root;
    std::map<std::string, CachedTemplate, std::less<>> templates;
};

AssetState& S()
{
    // The environment is read once, at the first call; a variable that is set but empty counts as
    // not set.
    static AssetState state = []
    {
        AssetState s;
        const char* env = std::getenv("PELLORA_ASSETS");
        s.root = env && *env ? env : PELLORA_ASSET_DIR;
        return s;
    }();
    return state;
}

bool IsSafeAssetPath(std::string_view path)
{
    // Asset paths come from data files: keep them inside the asset folder.
    if (path.empty() || path.front() == '/')
        return false;
    size_t start = 0;
    while (start <= path.size())
    {
        // Compares whole parts between slashes: "a/../b" is refused at its second part, while
        // "a..b/c" passes. A trailing slash yields one empty last part and ends the loop.
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..")
            return false;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

void ListFiles(const std::string& folder, const std::string& prefix, std::vector<std::string>& out)
{
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(Assets::Root()) / folder;
    if (!std::filesystem::is_directory(dir, ec))
        return;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    {
        if (ec)
            break;
        if (!it->is_regular_file() || it->path().extension() != ".json")
            continue;
        std::filesystem::path rel = std::filesystem::relative(it->path(), dir, ec);
        // Drops ".json" to give the form LoadTemplate takes: "Farm/Tile.json" becomes
        // "Templates/Farm/Tile" with that prefix. The order is the directory iterator's, not
        // sorted.
        rel.replace_extension();
        out.push_back(prefix + rel.generic_string());
    }
}
} // namespace

const std::string& Assets::Root()
{
    return S().root;
}

void Assets::SetRoot(std::string root)
{
    S().root = std::move(root);
    // Cached entries, failures included, were read under the old root.
    ClearCache();
}

std::string Assets::PathOf(std::string_view assetPath)
{
    return S().root + "/" + std::string(assetPath);
}

std::optional<std::string> Assets::ReadFile(std::string_view assetPath)
{
    if (!IsSafeAssetPath(assetPath))
    {
        Log::Error("asset path '" + std::string(assetPath) + "' leaves the asset folder; refused");
        return std::nullopt;
    }
    // A folder opens like a file and reads as empty: it is as missing as no file at all.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(PathOf(assetPath), ec))
        return std::nullopt;
    std::ifstream in(PathOf(assetPath), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets the fail bit on `ss`, not on `in`, so it comes back as an empty string
    // and not as nullopt.
    if (in.bad())
        return std::nullopt;
    return ss.str();
}

std::optional<std::string> Assets::LoadText(std::string_view resourcePath)
{
    return ReadFile(std::string(resourcePath) + ".txt");
}

namespace
{
// Finishes the load in the next frame, the way a streaming loader would.
class TextLoader : public Component
{
};
} // namespace

std::shared_ptr<TextLoadOperation> Assets::LoadTextAsync(std::string_view resourcePath)
{
    auto op = std::make_shared<TextLoadOperation>();
    std::string path(resourcePath);
    // Without an engine there is no frame to wait for, so the operation is complete on return.
    if (!Engine::Exists())
    {
        op->text = LoadText(path);
        op->Complete();
        return op;
    }
    // Read now, report done at the next frame's task pass: callers see a real wait.
    op->text = LoadText(path);
    GameObject& carrier = GameObject::Create("AssetLoad " + path);
    // The carrier has to outlive a scene change before the next frame, or its coroutine would
    // never complete the operation.
    carrier.DontDestroyOnLoad();
    Component& c = carrier.AddComponent<TextLoader>();
    // Operation and handle are parameters, not captures: a coroutine keeps its parameters in its
    // own frame, while captures would die with this temporary lambda. The handle allows for a
    // carrier that is already gone after the wait.
    c.StartCoroutine(
        [](std::shared_ptr<TextLoadOperation> o, Handle<GameObject> self) -> Task
        {
            co_await WaitForNextFrame{};
            o->Complete();
            if (GameObject* g = self.Get())
                Destroy(*g);
        }(op, Handle<GameObject>(carrier)));
    return op;
}

namespace
{
CachedTemplate ReadTemplate(std::string_view path, const std::string& file)
{
    CachedTemplate entry;
    std::optional<std::string> text;
    // Checked here as well as in ReadFile, so that a refused path gets its own reason instead of
    // being called a missing file.
    if (!IsSafeAssetPath(file))
        entry.problem = "the template path '" + std::string(path) + "' leaves the asset folder; refused";
    else if (!(text = Assets::ReadFile(file)))
        entry.problem =
            "no template '" + std::string(path) + "' (there is no file " + Assets::PathOf(file) + ")";
    else
    {
        nlohmann::json root;
        std::string error;
        // Assumed broken until the text has parsed to an object; a missing file or a refused path
        // never gets here and stays false.
        entry.fileBroken = true;
        if (!JsonText::Parse(*text, root, error))
            entry.problem = file + ": " + error;
        else if (!root.is_object())
            entry.problem = file + ": a template file is one object {\"name\": ...}, not " +
                            std::string(DataNode::FromRaw(&root).KindName());
        else
        {
            entry.fileBroken = false;
            entry.ref =
                TemplateRef(std::make_shared<const TemplateAsset>(std::string(path), std::move(root)));
        }
    }
    return entry;
}
} // namespace

TemplateRef Assets::LoadTemplate(std::string_view path, std::string* problem)
{
    AssetState& s = S();
    auto it = s.templates.find(path);
    // A failed read is stored like a good one, so the file is not opened again until ClearCache.
    if (it == s.templates.end())
        it = s.templates.emplace(std::string(path), ReadTemplate(path, std::string(path) + ".json")).first;
    CachedTemplate& entry = it->second;
    if (entry.ref)
        return entry.ref;
    // The full reason once; a broken file named again only points back to it.
    std::string why = entry.reported && entry.fileBroken
                          ? std::string(path) + ".json does not load (said before)"
                          : entry.problem;
    if (problem)
        *problem = why;
    else if (!entry.reported)
        Log::Error(why);
    // Set on the `problem` path too: once a caller has received the reason, a later call without
    // `problem` logs nothing.
    entry.reported = true;
    return nullptr;
}

std::vector<std::string> Assets::TemplatePaths()
{
    std::vector<std::string> out;
    ListFiles("Templates", "Templates/", out);
    return out;
}

std::vector<std::string> Assets::LoadedTemplatePaths()
{
    std::vector<std::string> out;
    for (const auto& [path, entry] : S().templates)
        if (entry.ref)
            out.push_back(path);
    return out;
}

void Assets::ClearCache()
{
    S().templates.clear();
}

std::string TemplatePath(const TemplateRef& templateRef)
{
    return templateRef ? templateRef->Path() : std::string();
}

} // namespace Platform
