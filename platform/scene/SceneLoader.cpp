#include "platform/scene/SceneLoader.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/TemplateAsset.h"
#include "platform/scene/TemplateCopier.h"

#include <algorithm>

namespace Platform
{

namespace
{
constexpr std::string_view OBJECT_KEYS[] = {"name",     "tag",   "layer",    "active",     "position",
                                            "rotation", "scale", "template", "components", "children"};

bool IsObjectKey(std::string_view key)
{
    return std::find(std::begin(OBJECT_KEYS), std::end(OBJECT_KEYS), key) != std::end(OBJECT_KEYS);
}

std::string ChildPath(const std::string& parentPath, const std::string& name)
{
    return parentPath.empty() ? "/" + name : parentPath + "/" + name;
}

GameObject* BuildObject(const nlohmann::json& node, Transform* parent, LoadContext& ctx,
                        const std::string& parentPath, std::vector<std::string>& errors);

/// Paths of the templates being built, outermost first. A template that holds
/// itself, directly or through others, would otherwise recurse until the stack
/// runs out.
std::vector<std::string>& TemplatesBeingBuilt()
{
    static std::vector<std::string> paths;
    return paths;
}

/// Builds a template's own hierarchy with its own context (its paths are relative to its root).
GameObject* BuildTemplate(const TemplateAsset& asset, Transform* parent, std::vector<std::string>& errors)
{
    std::vector<std::string>& building = TemplatesBeingBuilt();
    if (std::find(building.begin(), building.end(), asset.Path()) != building.end())
    {
        std::string chain;
        for (const std::string& p : building)
            chain += p + " -> ";
        errors.push_back("Templates: " + asset.Path() + ".json: the template holds itself (" + chain +
                         asset.Path() + "); the inner copy is left out");
        return nullptr;
    }
    building.push_back(asset.Path());
    struct PopOnExit
    {
        std::vector<std::string>& paths;
        ~PopOnExit() { paths.pop_back(); }
    } pop{building};

    LoadContext ctx("Templates: " + asset.Path() + ".json");
    GameObject* root = BuildObject(asset.Root(), parent, ctx, "", errors);
    if (root)
        ctx.roots = {root};
    ctx.RunDeferred();
    for (const std::string& e : ctx.Errors())
        errors.push_back(e);
    return root;
}

void ApplyPose(const nlohmann::json& node, GameObject& o, LoadContext& ctx)
{
    DataNode n = DataNode::FromRaw(&node);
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
        if (!tag.empty())
            o.SetTag(tag);
    }
    ctx.fieldName = "layer";
    if (n.Has("layer"))
    {
        int layer = o.Layer();
        FieldCodec<int>::Read(n.Member("layer"), layer, ctx);
        if (layer < 0 || layer > 31)
            ctx.Error("layer must be 0..31");
        else
            o.SetLayer(layer);
    }
    ctx.fieldName.clear();
}

void BuildComponents(const nlohmann::json& node, GameObject& o, LoadContext& ctx)
{
    auto it = node.find("components");
    if (it == node.end())
        return;
    if (!it->is_array())
    {
        ctx.fieldName = "components";
        ctx.Error("expected an array of components");
        ctx.fieldName.clear();
        return;
    }
    for (const nlohmann::json& cnode : *it)
    {
        ctx.fieldName.clear();
        if (!cnode.is_object() || !cnode.contains("type") || !cnode["type"].is_string())
        {
            ctx.Error("a component needs a \"type\" string, got " + cnode.dump());
            continue;
        }
        std::string typeName = cnode["type"].get<std::string>();
        const TypeInfo* type = ComponentRegistry::Instance().Find(typeName);
        if (!type)
        {
            ctx.Error("unknown component type '" + typeName + "'");
            continue;
        }
        // On a template copy, a component of the same type is overridden instead of added twice.
        Component* target = nullptr;
        for (const auto& c : o.Components())
            if (c->Type() == type)
                target = c.get();
        if (!target)
            target = &Engine::Current().AttachFromRegistry(o, *type);
        ctx.currentObject = &o;
        ctx.fieldName = typeName;
        std::string saved = ctx.fieldName;
        ctx.fieldName.clear();
        std::string objectPath = ctx.objectPath;
        ctx.objectPath = objectPath + " [" + typeName + "]";
        ReadFields(target, type->fields, DataNode::FromRaw(&cnode), ctx, {"type"});
        ctx.objectPath = objectPath;
    }
    ctx.fieldName.clear();
}

GameObject* BuildObject(const nlohmann::json& node, Transform* parent, LoadContext& ctx,
                        const std::string& parentPath, std::vector<std::string>& errors)
{
    if (!node.is_object())
    {
        ctx.objectPath = parentPath;
        ctx.Error("expected an object description, got " + node.dump());
        return nullptr;
    }
    std::string name =
        node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "";
    std::string path = ChildPath(parentPath, name.empty() ? "?" : name);
    ctx.objectPath = path;
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!IsObjectKey(it.key()))
        {
            ctx.fieldName = it.key();
            ctx.Error("unknown key of a scene object");
            ctx.fieldName.clear();
        }

    GameObject* o = nullptr;
    if (auto t = node.find("template"); t != node.end())
    {
        if (!t->is_string())
            ctx.Error("\"template\" must be a template path");
        else if (TemplateRef asset = Assets::LoadTemplate(t->get<std::string>()))
            o = BuildTemplate(*asset, parent, errors);
        else
        {
            ctx.fieldName = "template";
            ctx.Error("dangling reference: no template '" + t->get<std::string>() + "'");
            ctx.fieldName.clear();
        }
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

    ApplyPose(node, *o, ctx);
    BuildComponents(node, *o, ctx);
    if (auto c = node.find("children"); c != node.end())
    {
        if (!c->is_array())
            ctx.Error("\"children\" must be an array");
        else
            for (const nlohmann::json& child : *c)
                BuildObject(child, &o->GetTransform(), ctx, path, errors);
    }
    ctx.objectPath = path;
    if (auto a = node.find("active"); a != node.end())
    {
        if (a->is_boolean())
            o->SetActive(a->get<bool>());
        else
            ctx.Error("\"active\" must be true or false");
    }
    return o;
}
} // namespace

SceneLoader::Result SceneLoader::LoadSceneText(std::string_view file, std::string_view text)
{
    Result result;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded())
    {
        // Parse again with exceptions on, only for the position of the error.
        try
        {
            nlohmann::json again = nlohmann::json::parse(text);
            (void)again;
        }
        catch (const nlohmann::json::exception&
                   e) // a number too large for a double is out_of_range, not parse_error
        {
            result.errors.push_back(std::string(file) + ": not valid JSON: " + e.what());
        }
        if (result.errors.empty())
            result.errors.push_back(std::string(file) + ": not valid JSON");
        return result;
    }
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    {
        result.errors.push_back(std::string(file) + ": a scene file is {\"objects\": [...]}");
        return result;
    }
    Engine& engine = Engine::Current();
    LoadContext ctx{std::string(file)};
    engine.BeginDeferredAwake();
    for (const nlohmann::json& node : doc["objects"])
        if (GameObject* o = BuildObject(node, nullptr, ctx, "", result.errors))
            result.roots.push_back(o);
    ctx.roots = result.roots;
    ctx.RunDeferred();
    engine.EndDeferredAwake();
    for (const std::string& e : ctx.Errors())
        result.errors.push_back(e);
    std::vector<Handle<GameObject>> roots(result.roots.begin(), result.roots.end());
    for (Handle<GameObject>& h : roots)
        if (GameObject* o = h.Get())
            engine.AwakeHierarchy(*o);
    return result;
}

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
    for (const std::string& e : errors)
        Log::Error(e);
    if (!root)
        return nullptr;
    Handle<GameObject> h(root);
    engine.AwakeHierarchy(*root);
    return h.Get();
}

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
        Log::Error("Instantiate: the template reference is empty; set it in the scene data");
        return nullptr;
    }
    if (std::optional<GameObject*> copy = TemplateCopier::Instantiate(templateRef, parent, nullptr, nullptr))
        return *copy;
    return SceneLoader::InstantiateTemplate(*templateRef, parent, nullptr, nullptr);
}

GameObject* Instantiate(const TemplateRef& templateRef, const Vec3& position, const Quat& rotation,
                        Transform* parent)
{
    if (!templateRef)
    {
        Log::Error("Instantiate: the template reference is empty; set it in the scene data");
        return nullptr;
    }
    if (std::optional<GameObject*> copy =
            TemplateCopier::Instantiate(templateRef, parent, &position, &rotation))
        return *copy;
    return SceneLoader::InstantiateTemplate(*templateRef, parent, &position, &rotation);
}

std::vector<std::string> SceneLoader::CheckSceneFile(std::string_view assetPath)
{
    std::optional<std::string> text = Assets::ReadFile(assetPath);
    if (!text)
        return {std::string(assetPath) + ": cannot be read"};
    Engine& engine = Engine::Current();
    int sceneId = engine.ActiveSceneId();
    engine.SetActiveSceneId(sceneId + 1000);
    Result r = LoadSceneText(assetPath, *text);
    for (GameObject* root : r.roots)
        engine.Destroy(*root);
    engine.CleanUp();
    engine.SetActiveSceneId(sceneId);
    return r.errors;
}

std::vector<std::string> SceneLoader::CheckTemplateFile(std::string_view assetPath)
{
    std::string path(assetPath);
    if (path.size() > 5 && path.substr(path.size() - 5) == ".json")
        path.resize(path.size() - 5);
    Assets::ClearCache();
    std::vector<std::string> errors;
    TemplateRef asset;
    {
        LogCapture capture;
        asset = Assets::LoadTemplate(path);
        if (!asset)
            for (const auto& line : capture.Lines())
                errors.push_back(line.text);
    }
    if (!asset)
        return errors;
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
