#pragma once
#include "platform/core/objects/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Platform
{

class Component;
class Transform;
class TypeInfo;

/// A scene object: name, tag, layer (0..31), active flag, a transform and
/// components. Created and owned by the engine; keep it through Handle<GameObject>.
class GameObject : public Object
{
public:
    /// Creates an empty active object in the active scene, at the root.
    static GameObject& Create(std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return *m_tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return *m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Activation wakes components that never ran Awake; deactivation ends the tasks of the subtree.
    void SetActive(bool active);

    Transform& GetTransform() const { return *m_transform; }

    /// Adds a component; its Awake runs inside this call when the object is active.
    template <class T> T& AddComponent();
    /// The first component of type T (or derived from it), or nullptr.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    /// Searches this object and then its descendants, depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// Searches this object and then its ancestors.
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    size_t ChildCount() const;
    GameObject& ChildAt(size_t index) const;
    /// The parent's object, or nullptr at the root.
    GameObject* ParentObject() const;

    /// Keeps the object (and its children) across scene loads.
    void DontDestroyOnLoad();
    bool IsPersistent() const { return m_sceneId == PERSISTENT_SCENE; }
    int SceneId() const { return m_sceneId; }
    /// Requested for destruction, not yet destroyed.
    bool IsDestroying() const { return m_destroying; }

    /// The first active object with that name, or with that path ("A/B/C", a leading "/" anchors at a root).
    static GameObject* Find(std::string_view nameOrPath);
    /// All active objects with that tag, in the order they took it. Reads an
    /// index of tagged objects, so it does not scan the scene.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    /// The same into `out` (cleared first): a search run every step keeps its list and allocates nothing.
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

    static constexpr int PERSISTENT_SCENE = -1;

private:
    friend class Engine;
    friend class ObjectStore;
    friend class HierarchyWaker;
    friend class Transform;
    explicit GameObject(std::string name);
    Component& Attach(std::unique_ptr<Component> component, uint32_t callbacks, const TypeInfo* type);
    /// The registry's entry for a class, kept per class once found (a lookup hashes the type's name).
    template <class T> static const TypeInfo* RegisteredType();
    static const TypeInfo* FindRegisteredType(std::type_index type);
    static size_t RegisteredTypeCount();
    void RefreshActiveInHierarchy(bool parentActive);
    static bool IsDetached(const Component& c);

    /// One copy of each tag for the whole run: a field has thousands of objects and a handful of tags.
    static const std::string& InternTag(std::string_view tag);

    std::string m_name;
    const std::string* m_tag;
    size_t m_engineIndex = 0;
    size_t m_creationOrder = 0; ///< place in the object store's creation order
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    int m_layer = 0;
    int m_sceneId = 0;
    int m_tagSlot = -1; ///< place in the object store's list of objects with this tag
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroying = false;
};

} // namespace Platform

#include "platform/core/objects/Component.h"

#include <type_traits>
#include <typeinfo>

namespace Platform
{

template <class T> T& GameObject::AddComponent()
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component class");
    return static_cast<T&>(Attach(std::make_unique<T>(), CallbackMaskOf<T>(), RegisteredType<T>()));
}

template <class T> const TypeInfo* GameObject::RegisteredType()
{
    // Entries are never removed, so a found one stays valid; a class that is not
    // (yet) registered is looked up again only once the registry has grown.
    static const TypeInfo* found = nullptr;
    static size_t missedAt = static_cast<size_t>(-1);
    if (!found && RegisteredTypeCount() != missedAt)
    {
        found = FindRegisteredType(std::type_index(typeid(T)));
        missedAt = RegisteredTypeCount();
    }
    return found;
}

/// The component as a T, or nullptr. A final class has no subclasses, so its exact type is the only
/// match: comparing types spares the cast's walk up the class tree, which is most of a miss.
template <class T> T* AsComponent(Component& c)
{
    if constexpr (std::is_final_v<T>)
        return typeid(c) == typeid(T) ? static_cast<T*>(&c) : nullptr;
    else
        return dynamic_cast<T*>(&c);
}

template <class T> T* GameObject::GetComponent() const
{
    for (const auto& c : m_components)
        if (!IsDetached(*c))
            if (T* t = AsComponent<T>(*c))
                return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    for (const auto& c : m_components)
        if (!IsDetached(*c))
            if (T* t = AsComponent<T>(*c))
                out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !m_activeInHierarchy)
        return nullptr;
    if (T* t = GetComponent<T>())
        return t;
    for (size_t i = 0; i < ChildCount(); ++i)
        if (T* t = ChildAt(i).GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    if (!includeInactive && !m_activeInHierarchy)
        return out;
    for (T* t : GetComponents<T>())
        out.push_back(t);
    for (size_t i = 0; i < ChildCount(); ++i)
        for (T* t : ChildAt(i).GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const
{
    for (const GameObject* o = this; o; o = o->ParentObject())
        if (T* found = o->GetComponent<T>())
            return found;
    return nullptr;
}

} // namespace Platform
