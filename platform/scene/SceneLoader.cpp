// [SECTION] Templates: their own context, and a template that holds itself
// [SECTION] Building objects: names, pose, components, children, the depth limit
// [SECTION] Scene files: parse, shape, build, wake
// [SECTION] Instantiate (problems said once per scene) and the checks of --check-data
#include "platform/scene/SceneLoader.h"

#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/data/JsonText.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/OnceLog.h"
#include "platform/scene/Assets.h"
#include "platform/scene/TemplateAsset.h"
#include "platform/scene/TemplateCopier.h"

#include <algorithm>
#include <array>

namespace Platform
{

namespace
{
// The keys BuildObject understands. A key read there, in ApplyPose or in BuildComponents must also
// stand here, or it is reported as unknown.
constexpr std::string_view OBJECT_KEYS[] = {"name",     "tag",   "layer",    "active",     "position",
                                            "rotation", "scale", "template", "components", "children"};

bool IsObjectKey(std::string_view key)
{
    return std::find(std::begin(OBJECT_KEYS), std::end(OBJECT_KEYS), key) != std::end(OBJECT_KEYS);
}

/// What the build of one hierarchy carries across nested templates.
struct BuildState
{
    /// Paths of the templates being built, outermost first. A template that holds
    /// itself, directly or through others, would otherwise recurse until the stack
    /// runs out.
    std::vector<std::string> templates;
    /// Object levels from the outermost root, templates included.
    int depth = 0;
};

BuildState& Building()
{
    // One state for all nested builds, since BuildTemplate and BuildObject call each other without
    // passing it along. Nothing locks it, so two threads must not build at once.
    static BuildState state;
    return state;
}

GameObject* BuildObject(const nlohmann::json& json, Transform* parent, LoadContext& ctx,
                        const std::string& parentPath, std::string_view list, size_t index,
                        std::vector<std::string>& errors);

/// Builds a template's own hierarchy with its own context (its paths are relative to its root).
GameObject* BuildTemplate(const TemplateAsset& asset, Transform* parent, std::vector<std::string>& errors)
{
    std::vector<std::string>& building = Building().templates;
    // If A holds B and B holds A, the list is {A, B} when A comes up again, and the message shows
    // A -> B -> A. On the null result BuildObject puts a plain object in the template's place.
    if (std::find(building.begin(), building.end(), asset.Path()) != building.end())
    {
        std::string chain;
        for (const std::string& p : building)
            chain += p + " -> ";
        errors.push_back(asset.Path() + ".json: the template holds itself (" + chain + asset.Path() +
                         "); the inner copy is left out");
        return nullptr;
    }
    building.push_back(asset.Path());
    // Takes the path off again on every way out. Without it, a second sibling made from the same
    // template would be reported as a template that holds itself.
    struct PopOnExit
    {
        std::vector<std::string>& paths;
        ~PopOnExit() { paths.pop_back(); }
    } pop{building};

    LoadContext ctx(asset.Path() + ".json", &Assets::LoadTemplate);
    GameObject* root = BuildObject(asset.Root(), parent, ctx, "", "", 0, errors);
    if (root)
        ctx.roots = {root};
    // Deferred work waits until the whole template is built and `roots` is set. The errors are
    // gathered after it, so that any it adds reach the caller too.
    ctx.RunDeferred();
    for (const std::string& e : ctx.Errors())
        errors.push_back(e);
    return root;
}

// Applies only the keys that are present, each starting from the object's current value. An entry
// with a template therefore overrides what it names and keeps the rest of the template's pose, tag
// and layer. The field name is set before each read so that an error can say where it belongs.
void ApplyPose(const DataNode& n, GameObject& o, LoadContext& ctx)
{
    Transform& t = o.GetTransform();
    ctx.fieldName = "position";
    if (n.Has("position"))
    {
        Vec3 p = t.LocalPosition();
        FieldCodec<Vec3>::Read(n.Member("position"), p, ctx);
        t.SetLocalPosition(p);
    }
    ctx.fieldName = "rotation";
    if (n.Has("rotation"))
    {
        Quat q = t.LocalRotation();
        FieldCodec<Quat>::Read(n.Member("rotation"), q, ctx);
        t.SetLocalRotation(q);
    }
    ctx.fieldName = "scale";
    if (n.Has("scale"))
    {
        Vec3 s = t.LocalScale();
        FieldCodec<Vec3>::Read(n.Member("scale"), s, ctx);
        t.SetLocalScale(s);
    }
    ctx.fieldName = "tag";
    if (n.Has("tag"))
    {
        std::string tag;
        FieldCodec<std::string>::Read(n.Member("tag"), tag, ctx);
        // An empty tag, also one left empty by a failed read, keeps the tag the object has.
        if (!tag.empty())
            o.SetTag(tag);
    }
    ctx.fieldName = "layer";
    if (n.Has("layer"))
    {
        int layer = o.Layer();
        FieldCodec<int>::Read(n.Member("layer"), layer, ctx);
        // A layer outside the range is reported and the object keeps the one it had.
        if (layer < 0 || layer > 31)
            ctx.Error("layer must be 0..31");
        else
            o.SetLayer(layer);
    }
    ctx.fieldName.clear();
}

// Attaches or overrides the listed components in file order. An entry that has no usable type is
// reported and skipped, so one bad entry does not cost the object its other components.
void BuildComponents(const nlohmann::json& node, GameObject& o, LoadContext& ctx)
{
    auto list = node.find("components");
    if (list == node.end())
        return;
    if (!list->is_array())
    {
        ctx.fieldName = "components";
        ctx.Error("expected an array of components");
        ctx.fieldName.clear();
        return;
    }
    // Most objects carry a handful of components: no allocation to tell a repeated type.
    std::array<const TypeInfo*, 16> listed{};
    std::vector<const TypeInfo*> listedBeyond;
    // Kept because each component adds its type in brackets to the context's path while its fields
    // are read; the plain path is put back after each one.
    const std::string objectPath = ctx.objectPath;
    for (size_t i = 0; i < list->size(); ++i)
    {
        const nlohmann::json& entry = (*list)[i];
        // For an entry that is no object this is only a placeholder: the test below asks
        // is_object() first and never looks at the iterator.
        auto typeField = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || typeField == entry.end() || !typeField->is_string())
        {
            ctx.fieldName = "components[" + std::to_string(i) + "]";
            ctx.Error("a component needs a \"type\" string, got " + DataNode::FromRaw(&entry).Excerpt());
            ctx.fieldName.clear();
            continue;
        }
        const std::string& typeName = typeField->get_ref<const std::string&>();
        const TypeInfo* type = ComponentRegistry::Instance().Find(typeName);
        if (!type)
        {
            std::string near = ComponentRegistry::Instance().NearestName(typeName);
            ctx.Error("unknown component type '" + typeName + "'" +
                      (near.empty() ? "" : " (did you mean '" + near + "'?)"));
            continue;
        }
        // Slots follow the entry's index, so a skipped entry leaves a null that cannot match a
        // real type. Entry 3 searches slots 0 to 2; entry 20 searches all 16 slots and then the
        // overflow vector.
        const auto listedEnd = listed.begin() + static_cast<std::ptrdiff_t>(std::min(i, listed.size()));
        if (std::find(listed.begin(), listedEnd, type) != listedEnd ||
            std::find(listedBeyond.begin(), listedBeyond.end(), type) != listedBeyond.end())
            ctx.Error("the component type '" + typeName +
                      "' is listed twice on this object; the later entry's fields go to the same component");
        if (i < listed.size())
            listed[i] = type;
        else
            listedBeyond.push_back(type);
        // On a template copy, a component of the same type is overridden instead of added twice.
        Component* target = nullptr;
        for (const auto& c : o.Components())
            if (c->Type() == type)
                target = c.get();
        // A type listed twice also finds its component here, attached by the earlier entry, so the
        // object never gets a second one from this list. Only the exact type matches, not a base
        // type.
        if (!target)
            target = &Engine::Current().AttachFromRegistry(o, *type);
        ctx.currentObject = &o;
        ctx.objectPath = objectPath + " [" + typeName + "]";
        LoadContext::ComponentScope scope(ctx, *target);
        ReadFields(target, type->fields, DataNode::FromRaw(&entry), ctx, {"type"});
        ctx.objectPath = objectPath;
    }
    ctx.fieldName.clear();
}

/// Objects nested deeper than this, counted across templates, are left out. Real
/// scenes nest a handful of levels; each level costs several stack frames.
constexpr int MAX_OBJECT_DEPTH = 64;

/// The object's name, or "" with `problem` set when it has none that can be used.
std::string NameOf(const nlohmann::json& node, std::string& problem)
{
    // A missing name is no problem when the entry has a template: the empty result then lets the
    // template root keep its own name. A name of the wrong kind or an empty one is reported even
    // then.
    auto name = node.find("name");
    if (name == node.end())
        problem = node.contains("template") ? "" : "the object has no \"name\"";
    else if (!name->is_string())
        problem = "\"name\" must be a string, got " + std::string(DataNode::FromRaw(&*name).KindName());
    else if (name->get_ref<const std::string&>().empty())
        problem = "\"name\" is empty";
    else
        return name->get<std::string>();
    return "";
}

/// `list` and `index`: where the object sits in its file ("children", 2), for the
/// path of an object without a name; an empty list names a template's root.
GameObject* BuildObject(const nlohmann::json& json, Transform* parent, LoadContext& ctx,
                        const std::string& parentPath, std::string_view list, size_t index,
                        std::vector<std::string>& errors)
{
    // Stands in for the name in error paths: the third child of /Farm without a name becomes
    // /Farm/children[2], and a template's root becomes /(root).
    auto unnamed = [&]
    { return list.empty() ? std::string("(root)") : std::string(list) + "[" + std::to_string(index) + "]"; };
    if (!json.is_object())
    {
        ctx.objectPath = parentPath + "/" + unnamed();
        ctx.Error("expected an object description, got " + DataNode::FromRaw(&json).Excerpt());
        return nullptr;
    }
    std::string nameProblem;
    const std::string name = NameOf(json, nameProblem);
    const std::string path = parentPath + "/" + (name.empty() ? unnamed() : name);
    ctx.objectPath = path;
    if (!nameProblem.empty())
        ctx.Error(nameProblem);
    // Tested before the level is counted, so depths 0 to 63 build and the 65th level is left out.
    // An entry with a template uses two levels, one for itself and one for the template's root.
    if (Building().depth >= MAX_OBJECT_DEPTH)
    {
        ctx.Error("objects nest deeper than " + std::to_string(MAX_OBJECT_DEPTH) +
                  " levels here; this one and those inside it are left out");
        return nullptr;
    }
    // `depth` refers to the shared counter itself, so the destructor undoes the increment on every
    // return. A missed decrement would shrink the limit for all later builds.
    struct Level
    {
        int& depth;
        explicit Level(int& d) : depth(++d) {}
        ~Level() { --depth; }
    } level(Building().depth);

    // Unknown keys are reported but do not stop the build, so a misspelt key costs only its own
    // value.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (!IsObjectKey(it.key()))
        {
            ctx.fieldName = it.key();
            ctx.Error("unknown key of a scene object");
            ctx.fieldName.clear();
        }

    GameObject* o = nullptr;
    if (auto t = json.find("template"); t != json.end())
    {
        ctx.fieldName = "template";
        std::string problem;
        // Each failure here leaves `o` null and the build goes on with a plain object, so that the
        // entry's own components and children are still built and checked. Errors inside the
        // template go straight to `errors`, because it has a context of its own.
        if (!t->is_string())
            ctx.Error("expected a template path, got " + DataNode::FromRaw(&*t).Excerpt());
        else if (TemplateRef asset = Assets::LoadTemplate(t->get_ref<const std::string&>(), &problem))
            o = BuildTemplate(*asset, parent, errors);
        else
            ctx.Error("dangling reference: " + problem);
        ctx.fieldName.clear();
        ctx.objectPath = path;
    }
    if (!o)
    {
        o = &Engine::Current().CreateObject(name.empty() ? "GameObject" : name);
        if (parent)
            o->GetTransform().SetParent(parent, false);
    }
    else if (!name.empty())
        o->SetName(name);

    // Runs after the template is built, so the entry's values win over the template's. Components
    // found on the copy are overridden, and children are added to those it already has.
    ApplyPose(DataNode::FromRaw(&json), *o, ctx);
    BuildComponents(json, *o, ctx);
    if (auto c = json.find("children"); c != json.end())
    {
        if (!c->is_array())
            ctx.Error("\"children\" must be an array");
        else
            for (size_t i = 0; i < c->size(); ++i)
                BuildObject((*c)[i], &o->GetTransform(), ctx, path, "children", i, errors);
    }
    // Building the children left their paths in the context; an error about "active" belongs to
    // this object.
    ctx.objectPath = path;
    if (auto a = json.find("active"); a != json.end())
    {
        if (a->is_boolean())
            o->SetActive(a->get<bool>());
        else
            ctx.Error("\"active\" must be true or false");
    }
    return o;
}
} // namespace

// Works in two stages. A text that does not parse or has no "objects" array returns before
// `beforeBuild` runs and before `built` is set, so the caller can tell that nothing was touched.
// From then on errors are collected and the build continues with whatever can be made.
SceneLoader::Result SceneLoader::LoadSceneText(std::string_view file, std::string_view text,
                                               const std::function<void()>& beforeBuild)
{
    Result result;
    nlohmann::json doc;
    std::string error;
    if (!JsonText::Parse(text, doc, error))
    {
        result.errors.push_back(std::string(file) + ": " + error);
        return result;
    }
    const DataNode root = DataNode::FromRaw(&doc);
    if (!root.IsObject() || !root.Member("objects").IsArray())
    {
        // Names what was found instead: the kind of the top level when it is no object, else the
        // kind of "objects", else that the key is missing.
        std::string got = !root.IsObject() ? std::string(root.KindName())
                          : root.Has("objects")
                              ? "\"objects\" as " + std::string(root.Member("objects").KindName())
                              : "no \"objects\"";
        result.errors.push_back(std::string(file) + ": a scene file is {\"objects\": [...]}, this one has " +
                                got);
        return result;
    }
    for (const std::string& key : root.Keys())
        if (key != "objects")
            result.warnings.push_back(
                std::string(file) + ": the top-level key \"" + key +
                "\" is not part of a scene file and is ignored (a scene holds \"objects\")");
    // The last step before anything is created; the file's outer shape is already known to be
    // right.
    if (beforeBuild)
        beforeBuild();
    result.built = true;

    Engine& engine = Engine::Current();
    LoadContext ctx{std::string(file), &Assets::LoadTemplate};
    // Everything up to EndDeferredAwake is built without waking, so that objects wake only after
    // the fields of the whole scene are read and the deferred work has run.
    engine.BeginDeferredAwake();
    const nlohmann::json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
        if (GameObject* o = BuildObject(objects[i], nullptr, ctx, "", "objects", i, result.errors))
            result.roots.push_back(o);
    ctx.roots = result.roots;
    ctx.RunDeferred();
    engine.EndDeferredAwake();
    for (const std::string& e : ctx.Errors())
        result.errors.push_back(e);
    // Waking one root may destroy another. Handles turn that into a null to skip, where a raw
    // pointer would dangle.
    std::vector<Handle<GameObject>> roots(result.roots.begin(), result.roots.end());
    for (Handle<GameObject>& h : roots)
        if (GameObject* o = h.Get())
            engine.AwakeHierarchy(*o);
    return result;
}

// Builds one copy from the template's data and wakes it. `position` and `rotation` may each be
// null, which keeps the template's value. They are set with SetPosition and SetRotation, unlike
// the local setters of ApplyPose, and before waking, so that components wake at the final pose.
GameObject* SceneLoader::InstantiateTemplate(const TemplateAsset& asset, Transform* parent,
                                             const Vec3* position, const Quat* rotation)
{
    Engine& engine = Engine::Current();
    std::vector<std::string> errors;
    engine.BeginDeferredAwake();
    GameObject* root = BuildTemplate(asset, parent, errors);
    if (root && position)
        root->GetTransform().SetPosition(*position);
    if (root && rotation)
        root->GetTransform().SetRotation(*rotation);
    engine.EndDeferredAwake();
    // Every copy of a template has the same problems: a field of tiles would repeat them thousands of times.
    for (const std::string& e : errors)
        OnceLog::Write(LogLevel::Error, e, [&e] { return e; });
    if (!root)
        return nullptr;
    // A component may destroy the object while it wakes; the handle then gives null instead of a
    // dangling pointer.
    Handle<GameObject> h(root);
    engine.AwakeHierarchy(*root);
    return h.Get();
}

namespace
{
void ReportEmptyTemplate(const TemplateRef& templateRef)
{
    const std::string& origin = templateRef.Origin();
    // The origin is part of the key, so empty references from different places are reported
    // separately.
    OnceLog::Write(LogLevel::Error, "Instantiate: empty template reference: " + origin,
                   [&origin]
                   {
                       return "Instantiate: the template reference is empty" +
                              (origin.empty() ? std::string() : " (" + origin + ")") +
                              "; set it in the scene data";
                   });
}
} // namespace

// Unlike InstantiateTemplate it neither wakes the copy nor logs: the root comes back unwoken, or
// null, and the problems are left to the caller in `errors`.
GameObject* SceneLoader::BuildTemplateUnwoken(const TemplateAsset& asset, Transform* parent,
                                              std::vector<std::string>& errors)
{
    Engine& engine = Engine::Current();
    engine.BeginDeferredAwake();
    GameObject* root = BuildTemplate(asset, parent, errors);
    engine.EndDeferredAwake();
    return root;
}

GameObject* Instantiate(const TemplateRef& templateRef, Transform* parent)
{
    if (!templateRef)
    {
        ReportEmptyTemplate(templateRef);
        return nullptr;
    }
    // An empty optional means the copier did not take the job, and the template is built from its
    // data instead. A value is final even when the pointer in it is null.
    if (std::optional<GameObject*> copy = TemplateCopier::Instantiate(templateRef, parent, nullptr, nullptr))
        return *copy;
    return SceneLoader::InstantiateTemplate(*templateRef, parent, nullptr, nullptr);
}

GameObject* Instantiate(const TemplateRef& templateRef, const Vec3& position, const Quat& rotation,
                        Transform* parent)
{
    if (!templateRef)
    {
        ReportEmptyTemplate(templateRef);
        return nullptr;
    }
    // The addresses of the parameters are enough, since they are used only during this call.
    if (std::optional<GameObject*> copy =
            TemplateCopier::Instantiate(templateRef, parent, &position, &rotation))
        return *copy;
    return SceneLoader::InstantiateTemplate(*templateRef, parent, &position, &rotation);
}

// Checks a scene by really building it and then removing the objects. An empty result means no
// errors; warnings are handed over only when the caller asks for them.
std::vector<std::string> SceneLoader::CheckSceneFile(std::string_view assetPath,
                                                     std::vector<std::string>* warnings)
{
    std::optional<std::string> text = Assets::ReadFile(assetPath);
    if (!text)
        return {std::string(assetPath) + ": cannot be read"};
    Engine& engine = Engine::Current();
    int sceneId = engine.ActiveSceneId();
    // The trial objects are built under another scene id, 1003 while scene 3 is active. They are
    // destroyed and cleaned up before the old id returns.
    engine.SetActiveSceneId(sceneId + 1000);
    Result r = LoadSceneText(assetPath, *text);
    for (GameObject* root : r.roots)
        engine.Destroy(*root);
    engine.CleanUp();
    engine.SetActiveSceneId(sceneId);
    if (warnings)
        warnings->insert(warnings->end(), r.warnings.begin(), r.warnings.end());
    return r.errors;
}

std::vector<std::string> SceneLoader::CheckTemplateFile(std::string_view assetPath)
{
    std::string path(assetPath);
    // LoadTemplate adds the extension itself, so "Templates/Tile.json" has to become
    // "Templates/Tile". A path that is nothing but ".json" is left as it is.
    if (path.size() > 5 && path.substr(path.size() - 5) == ".json")
        path.resize(path.size() - 5);
    std::string problem;
    // Passing `problem` keeps the failure out of the log. The answer may come from the cache, so a
    // broken file that was reported earlier gives only the short "said before" text.
    TemplateRef asset = Assets::LoadTemplate(path, &problem);
    if (!asset)
        return {problem};
    std::vector<std::string> errors;
    Engine& engine = Engine::Current();
    engine.BeginDeferredAwake();
    GameObject* root = BuildTemplate(*asset, nullptr, errors);
    engine.EndDeferredAwake();
    if (root)
    {
        // Not woken: checking data must not run game behaviour.
        engine.Destroy(*root);
        engine.CleanUp();
    }
    return errors;
}

} // namespace Platform
