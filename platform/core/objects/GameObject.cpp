/*
 * Carries out the changes to a scene object that the engine must hear about, such as its tag,
 * active flag and new components, and the searches by name and tag. The active state in the
 * hierarchy is cached per object and pushed down the tree when it changes, so reading it needs no
 * walk up the parents. Create and Attach need a running engine; SetTag, SetActive and the searches
 * test for one first.
 */
#include "platform/core/objects/GameObject.h"

#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Log.h"

#include <typeindex>
#include <unordered_set>

namespace Platform
{

// m_tag points at an interned string from the start, so Tag() can dereference it. m_transform is
// still null here and must be set before the layer, active flag or children are used.
GameObject::GameObject(std::string name) : m_name(std::move(name)), m_tag(&InternTag(ObjectStore::UNTAGGED))
{
}

const std::string& GameObject::InternTag(std::string_view tag)
{
    static std::unordered_set<std::string> tags; // nodes never move: the references stay valid
    // For a known tag, emplace returns the string already stored, so equal tags share one address.
    return *tags.emplace(tag).first;
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name)
{
    return Engine::Current().CreateObject(std::move(name));
}

void GameObject::SetTag(std::string tag)
{
    if (tag == *m_tag)
        return;
    // Untag finds the list through m_tag, so it has to run before the pointer moves to the new
    // tag.
    if (Engine::Exists())
        Engine::Current().Objects().Untag(*this);
    m_tag = &InternTag(tag);
    if (Engine::Exists())
        Engine::Current().Objects().IndexTag(*this);
}

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31)
    {
        Log::Error("layer " + std::to_string(layer) + " of '" + m_name + "' is outside 0..31; kept " +
                   std::to_string(m_layer));
        return;
    }
    m_layer = layer;
    m_transform->MarkChanged(); // physics mirrors the layer into its filters
}

const TypeInfo* GameObject::FindRegisteredType(std::type_index type)
{
    return ComponentRegistry::Instance().Find(type);
}

size_t GameObject::RegisteredTypeCount()
{
    return ComponentRegistry::Instance().Count();
}

Component& GameObject::Attach(std::unique_ptr<Component> component, uint32_t callbacks, const TypeInfo* type)
{
    // Taken before the move below: the component stays at its heap address even when m_components
    // grows.
    Component& c = *component;
    c.m_gameObject = this;
    c.m_callbacks = callbacks;
    c.m_type = type;
    m_components.push_back(std::move(component));
    // Awake may run inside this call, so the owner, callback mask and type are set beforehand.
    Engine::Current().Register(c);
    return c;
}

void GameObject::SetActive(bool active)
{
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    GameObject* parent = ParentObject();
    bool before = m_activeInHierarchy;
    // Under an inactive parent, switching this object on gives false && true = false. The
    // hierarchy state does not flip, and the call ends below without telling the engine.
    RefreshActiveInHierarchy(parent ? parent->m_activeInHierarchy : true);
    if (before == m_activeInHierarchy)
        return;
    m_transform->MarkChanged();
    if (!Engine::Exists())
        return;
    // Sent once, for the top object, after the whole subtree has its new state.
    if (m_activeInHierarchy)
        Engine::Current().OnHierarchyActivated(*this);
    else
        Engine::Current().OnHierarchyDeactivated(*this);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive)
{
    bool now = parentActive && m_activeSelf;
    // Descendants depend on this object only through this flag, so an unchanged value ends the
    // descent. A child switched off by itself stays off while its parent goes off and on, and its
    // subtree is not visited.
    if (now == m_activeInHierarchy)
        return;
    m_activeInHierarchy = now;
    if (now && Engine::Exists())
        Engine::Current().NoteStartable();
    for (Transform* child : m_transform->Children())
        child->GetGameObject().RefreshActiveInHierarchy(now);
}

// Lets the GetComponent templates pass over a component that is marked destroyed but still sits in
// m_components.
bool GameObject::IsDetached(const Component& c)
{
    return c.m_destroyed;
}

void GameObject::DontDestroyOnLoad()
{
    // Only a root survives on its own; children go wherever their root goes.
    if (m_transform->Parent())
    {
        Log::Warning("DontDestroyOnLoad on '" + m_name +
                     "', which has a parent: the whole hierarchy is kept");
        m_transform->Root()->GetGameObject().DontDestroyOnLoad();
        return;
    }
    // Marks the descendants present now; the order of the visit does not matter, as they all get
    // the same id.
    std::vector<GameObject*> stack{this};
    while (!stack.empty())
    {
        GameObject* o = stack.back();
        stack.pop_back();
        o->m_sceneId = PERSISTENT_SCENE;
        for (Transform* child : o->m_transform->Children())
            stack.push_back(&child->GetGameObject());
    }
}

size_t GameObject::ChildCount() const
{
    return m_transform->Children().size();
}

// The index is not checked: it must be below ChildCount().
GameObject& GameObject::ChildAt(size_t index) const
{
    return m_transform->Children()[index]->GetGameObject();
}

GameObject* GameObject::ParentObject() const
{
    Transform* parent = m_transform->Parent();
    return parent ? &parent->GetGameObject() : nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath)
{
    if (!Engine::Exists() || nameOrPath.empty())
        return nullptr;
    bool anchored = nameOrPath.front() == '/';
    if (anchored)
        nameOrPath.remove_prefix(1);
    // "/A/B/C" gives anchored, first "A" and rest "B/C". A plain "A" has no slash, so first takes
    // the whole text and rest stays empty.
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
    GameObject* found = nullptr;
    Engine::Current().ForEachObject(
        [&](GameObject& o)
        {
            // The callback cannot stop the walk, so after a hit the remaining visits return at
            // once and the first match stands.
            if (found || !o.ActiveInHierarchy() || o.Name() != first)
                return;
            if (anchored && o.GetTransform().Parent())
                return;
            if (rest.empty())
            {
                found = &o;
                return;
            }
            // When the rest of the path leads nowhere, the search goes on: a later object of the
            // same name may have it.
            if (Transform* t = o.GetTransform().Find(rest); t && t->GetGameObject().ActiveInHierarchy())
                found = &t->GetGameObject();
        });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<GameObject*> out;
    FindGameObjectsWithTag(tag, out);
    return out;
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out)
{
    // Cleared before the engine test, so the caller never keeps results of an earlier search.
    out.clear();
    if (!Engine::Exists())
        return;
    Engine::Current().Objects().ForEachWithTag(tag,
                                               [&](GameObject& o)
                                               {
                                                   // The index also holds inactive objects, so they are
                                                   // filtered out here.
                                                   if (o.ActiveInHierarchy())
                                                       out.push_back(&o);
                                               });
}

} // namespace Platform
