/*
 * Makes template instances by duplicating live, unwoken prototype objects. PrototypeOf finds or
 * rebuilds the cached prototype of an asset, Compile builds it through the scene loader and
 * decides whether it may be copied, and Copy creates the new objects, then applies active flags,
 * rebinds references and wakes the result, in that order. Templates that cannot be copied are
 * cached as refused, and Instantiate answers nullopt so that the caller builds from data. The
 * cache and the scratch buffers share one static state.
 */
#include "platform/scene/TemplateCopier.h"

#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/objects/ReferenceMap.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateAsset.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform
{

namespace
{

/// One object of a prototype, in creation (pre-)order.
struct Node
{
    // A handle and not a pointer, because the object dies with its scene while this entry stays in
    // the cache; Alive relies on it reading as empty then.
    Handle<GameObject> object;
    int parent = -1; ///< index of the parent node; -1 for the root
};

// An entry with its asset set and `copied` false is a remembered refusal: it holds no objects and
// stays valid for as long as the asset lives.
struct Prototype
{
    std::weak_ptr<const TemplateAsset> asset;
    bool copied = false;          ///< false: built from its data every time
    std::vector<Node> nodes;      ///< empty when not copied
    std::vector<int> lastToFirst; ///< nodes with children after their children: the order "active" applies in
};

struct CopierState
{
    bool enabled = true;
    // Keyed by the asset; the weak reference tells a reused address from the same asset.
    std::unordered_map<const TemplateAsset*, Prototype> prototypes;
    Handle<GameObject> holder; ///< the inactive parent of the scene's prototypes
    // Scratch of one copy; nothing wakes (so nothing instantiates) until a copy is complete.
    std::vector<GameObject*> copies;
    std::vector<Component*> components;
    ReferenceMap map;
};

CopierState& S()
{
    static CopierState state;
    return state;
}

// True for an empty node list too, so PrototypeOf asks it only about entries that are copied.
bool Alive(const Prototype& p)
{
    for (const Node& n : p.nodes)
        if (!n.object)
            return false;
    return true;
}

/// The prototype's objects in creation order, and whether every component opts in.
bool Collect(GameObject& object, int parent, std::vector<Node>& nodes)
{
    // The index is taken before the children are visited, so a parent comes before its descendants
    // in the list. Copy depends on that to find the parent's copy already made. The transform
    // needs no opt-in below, since Copy transfers its pose separately.
    const int index = static_cast<int>(nodes.size());
    nodes.push_back({Handle<GameObject>(&object), parent});
    for (const auto& c : object.Components())
        if (c.get() != &object.GetTransform() && (!c->Type() || !c->Type()->copy))
            return false;
    for (Transform* child : object.GetTransform().Children())
        if (!Collect(child->GetGameObject(), index, nodes))
            return false;
    return true;
}

/// A reference from inside the prototype to anything outside it would point the copies there too.
bool KeepsItsReferencesInside(const std::vector<Node>& nodes)
{
    // The map sends each id of the prototype to the very object that has it, so rebinding leaves
    // inner references as they are, and a reference the map does not know is counted as foreign.
    ReferenceMap& map = S().map;
    map.Clear();
    for (const Node& n : nodes)
    {
        GameObject& o = *n.object;
        map.Add(o.Id(), &o);
        for (const auto& c : o.Components())
            map.Add(c->Id(), c.get());
    }
    map.Seal();
    for (const Node& n : nodes)
        for (const auto& c : n.object->Components())
            if (const TypeInfo* type = c->Type())
                for (const FieldInfo& f : type->fields)
                    if (f.rebind)
                        f.rebind(c.get(), map);
    return map.Foreign() == 0;
}

void Compile(const TemplateRef& templateRef, Prototype& p)
{
    CopierState& s = S();
    p = Prototype{};
    // Recorded before any of the early returns, so a refused template is not compiled again on
    // each request.
    p.asset = templateRef.Asset();
    Engine& engine = Engine::Current();
    // The holder is lost with its scene, and the first template compiled afterwards makes a new
    // one. It is inactive before a prototype is put under it.
    if (!s.holder)
    {
        GameObject& holder = engine.CreateObject("TemplatePrototypes");
        holder.SetActive(false);
        s.holder = &holder;
    }
    std::vector<std::string> errors;
    GameObject* root = SceneLoader::BuildTemplateUnwoken(*templateRef, &s.holder->GetTransform(), errors);
    if (!root)
        return;
    std::vector<Node> nodes;
    if (!errors.empty() || !Collect(*root, -1, nodes) || !KeepsItsReferencesInside(nodes))
    {
        // Built from its data each time, which reports its problems as it always did.
        engine.Destroy(*root);
        return;
    }
    p.copied = true;
    p.nodes = std::move(nodes);
    std::vector<std::vector<int>> children(p.nodes.size());
    for (size_t i = 1; i < p.nodes.size(); ++i)
        children[static_cast<size_t>(p.nodes[i].parent)].push_back(static_cast<int>(i));
    // Post-order, as the loader applies "active" once an object's children exist.
    auto visit = [&](auto&& self, int i) -> void
    {
        for (int c : children[static_cast<size_t>(i)])
            self(self, c);
        p.lastToFirst.push_back(i);
    };
    // For a root A with children B and C, and D under B, the nodes are A0, B1, D2, C3, and this
    // walk stores 2, 1, 3, 0: each object after its children, the root last.
    visit(visit, 0);
}

Prototype& PrototypeOf(const TemplateRef& templateRef)
{
    CopierState& s = S();
    auto [it, fresh] = s.prototypes.try_emplace(templateRef.Get());
    Prototype& p = it->second;
    const bool stale = fresh || p.asset.lock() != templateRef.Asset() || (p.copied && !Alive(p));
    if (stale)
    {
        // A new key is a chance to drop entries whose asset is gone. The entry just added has no
        // asset yet and counts as expired, so it is erased as well; `it` and `p` must not be used
        // after this, and the entry is looked up anew below.
        if (fresh)
            std::erase_if(s.prototypes, [](const auto& entry) { return entry.second.asset.expired(); });
        Prototype& entry = s.prototypes[templateRef.Get()];
        Compile(templateRef, entry);
        return entry;
    }
    return p;
}

GameObject* Copy(const Prototype& p, Transform* parent, const Vec3* position, const Quat* rotation)
{
    CopierState& s = S();
    Engine& engine = Engine::Current();
    // Holds back waking while the copy is incomplete: without it a component could wake before its
    // siblings exist or while its references still point into the prototype.
    engine.BeginDeferredAwake();
    s.copies.clear();
    s.components.clear();
    s.map.Clear();
    for (const Node& n : p.nodes)
    {
        const GameObject& proto = *n.object;
        GameObject& o = engine.CreateObject(proto.Name(), proto.Components().size());
        Transform& t = o.GetTransform();
        t.ReserveChildren(proto.ChildCount());
        // Parents precede children in the node list, so copies[n.parent] is already filled. The
        // local pose is copied after parenting, as it is relative to that parent.
        if (n.parent >= 0)
            t.SetParent(&s.copies[static_cast<size_t>(n.parent)]->GetTransform(), false);
        else if (parent)
            t.SetParent(parent, false);
        t.CopyLocalPose(proto.GetTransform());
        if (proto.Tag() != ObjectStore::UNTAGGED)
            o.SetTag(proto.Tag());
        if (proto.Layer() != o.Layer())
            o.SetLayer(proto.Layer());
        // Objects, transforms and components are all entered under the prototype's ids, since a
        // reference field may name any of the three.
        s.map.Add(proto.Id(), &o);
        s.map.Add(proto.GetTransform().Id(), &t);
        for (const auto& c : proto.Components())
        {
            if (c.get() == &proto.GetTransform())
                continue;
            Component& copy = engine.AttachCopy(o, c->Type()->copy(*c));
            s.map.Add(c->Id(), &copy);
            s.components.push_back(&copy);
        }
        s.copies.push_back(&o);
    }
    for (int i : p.lastToFirst)
    {
        const size_t at = static_cast<size_t>(i);
        if (!p.nodes[at].object->ActiveSelf())
            s.copies[at]->SetActive(false);
    }
    // Rebinding waits until the whole copy exists, because a component may refer to an object that
    // comes later in the list.
    s.map.Seal();
    for (Component* c : s.components)
        for (const FieldInfo& f : c->Type()->fields)
            if (f.rebind)
                f.rebind(c, s.map);
    GameObject* root = s.copies.front();
    if (position)
        root->GetTransform().SetPosition(*position);
    if (rotation)
        root->GetTransform().SetRotation(*rotation);
    engine.EndDeferredAwake();
    // Waking may run code that destroys the root, and the handle then gives nullptr. It may also
    // instantiate another template, which reuses the scratch buffers, so nothing after this point
    // reads them.
    Handle<GameObject> h(root);
    engine.AwakeHierarchy(*root);
    return h.Get();
}

} // namespace

std::optional<GameObject*> TemplateCopier::Instantiate(const TemplateRef& templateRef, Transform* parent,
                                                       const Vec3* position, const Quat* rotation)
{
    if (!templateRef || !S().enabled)
        return std::nullopt;
    // May build the prototype first, so the first call for a template in a scene costs a full
    // build as well as the copy.
    const Prototype& p = PrototypeOf(templateRef);
    if (!p.copied)
        return std::nullopt;
    return Copy(p, parent, position, rotation);
}

bool TemplateCopier::Copies(const TemplateRef& templateRef)
{
    return templateRef && S().enabled && PrototypeOf(templateRef).copied;
}

void TemplateCopier::SetEnabled(bool enabled)
{
    S().enabled = enabled;
}

bool TemplateCopier::Enabled()
{
    return S().enabled;
}

} // namespace Platform
