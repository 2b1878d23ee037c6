#pragma once
#include "platform/core/objects/Handle.h"
#include "platform/core/objects/Object.h"
#include "platform/core/tasks/Task.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Platform
{

class GameObject;
class Transform;
class Collider;
class Rigidbody;
class TypeInfo;

/// Engine callbacks that a component class can override. The engine calls a
/// callback only on components whose class overrides it, so an idle component
/// costs nothing per frame. Override them in the public section.
enum Callback : uint32_t
{
    CB_UPDATE = 1u << 0,
    CB_FIXED_UPDATE = 1u << 1,
    CB_LATE_UPDATE = 1u << 2,
    CB_ANIMATOR_IK = 1u << 3,
    CB_GUI = 1u << 4,
    CB_POST_RENDER = 1u << 5,
    CB_APP_FOCUS = 1u << 6,
    CB_APP_QUIT = 1u << 7,
    CB_TRIGGER_STAY = 1u << 8,
    CB_START = 1u << 9,
};
inline constexpr int FRAME_LIST_COUNT = 8; ///< callbacks kept in per-frame lists (the first eight bits)

/// A behaviour attached to a scene object. Lifecycle: Awake inside
/// AddComponent (or at the object's first activation), Start before the first
/// frame or physics step it takes part in, then the per-frame callbacks while
/// its object is active and it is enabled, OnDestroy exactly once.
class Component : public Object
{
public:
    ~Component() override;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    /// Once per physics step for every overlapping pair with a trigger, after all FixedUpdate calls.
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    /// Once per frame during the animator's IK pass.
    virtual void OnAnimatorIK(int layerIndex) { (void)layerIndex; }
    virtual void OnGUI() {}
    virtual void OnPostRender() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationQuit() {}

    /// The scene object this component is attached to.
    GameObject& GetGameObject() const { return *m_gameObject; }
    /// The transform of that scene object.
    Transform& GetTransform() const;
    /// The scene object's name.
    const std::string& Name() const;
    bool CompareTag(std::string_view tag) const;
    /// The namespace-qualified type name ("Pellora.GameManager"), or "" when unregistered.
    std::string_view TypeName() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    /// Starts a task owned by this component; its first part runs inside this call.
    /// The task ends when it returns, when stopped, or when this component is
    /// destroyed or its object deactivated.
    TaskHandle StartCoroutine(Task task);
    /// Stops the task if it is running; clears the handle.
    void StopCoroutine(TaskHandle& task);
    void StopAllCoroutines();

    /// Calls the invokable method `method` of this class `delay` seconds (game time) from now.
    /// The class lists its invokable methods in its Describe function.
    void Invoke(std::string_view method, float delay);
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    uint32_t CallbackMask() const { return m_callbacks; }
    const TypeInfo* Type() const { return m_type; }

    /// This component as a collider, or nullptr (physics asks every step, a cast would cost more).
    virtual Collider* AsCollider() { return nullptr; }
    /// This component as a rigid body, or nullptr.
    virtual Rigidbody* AsRigidbody() { return nullptr; }

protected:
    Component() = default;
    /// A copy of a template's component that was never attached: its settings,
    /// none of the engine's bookkeeping (see CopiedFromTemplates).
    Component(const Component& other);
    /// Runs inside SetEnabled when the flag changes (engine systems mirror it, e.g. colliders).
    virtual void OnEnabledChanged() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class CallbackLists;
    friend class StartQueue;
    friend class TaskScheduler;
    friend class InvokeQueue;
    friend class HierarchyWaker;
    GameObject* m_gameObject = nullptr;
    const TypeInfo* m_type = nullptr;
    uint32_t m_callbacks = 0;
    /// Where the callback lists keep its places in them, or -1 while it is in none
    /// (most components never are: a grass tile's five take no room for them).
    int32_t m_listPlaces = -1;
    int m_pendingStartIndex = -1;
    uint32_t m_taskCount = 0; ///< running tasks owned by this component (skips the scan at destruction)
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_destroying = false;
    bool m_destroyed = false;
};

/// A component class opts in to template copies by declaring
///     using CopiedFromTemplates = TheClassItself;
/// A template made only of such components is instantiated by copying a
/// prototype built once from its data, instead of reading the data again for
/// every copy. The class's copy constructor must then make, from a component
/// filled from scene data and never woken, one equal to a component filled
/// from the same data: value fields only, nothing in its constructor that
/// depends on its own address, and references to other objects only in the
/// fields it describes (the copier points those at the copy's own objects).
/// The alias names the class itself, so a subclass is not opted in by inheritance.
template <class T>
concept CopiedFromTemplates = requires
{
    typename T::CopiedFromTemplates;
}
&&std::is_same_v<typename T::CopiedFromTemplates, T>;

/// Which callbacks class T overrides, worked out at compile time from the
/// declaring class of each member.
template <class T> constexpr uint32_t CallbackMaskOf()
{
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        mask |= CB_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        mask |= CB_FIXED_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        mask |= CB_LATE_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::OnAnimatorIK), void (Component::*)(int)>)
        mask |= CB_ANIMATOR_IK;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>)
        mask |= CB_GUI;
    if constexpr (!std::is_same_v<decltype(&T::OnPostRender), void (Component::*)()>)
        mask |= CB_POST_RENDER;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), void (Component::*)(bool)>)
        mask |= CB_APP_FOCUS;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationQuit), void (Component::*)()>)
        mask |= CB_APP_QUIT;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>)
        mask |= CB_TRIGGER_STAY;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>)
        mask |= CB_START;
    return mask;
}

} // namespace Platform

#include "platform/core/objects/GameObject.h"

namespace Platform
{
template <class T> T* Component::GetComponent() const
{
    return m_gameObject->GetComponent<T>();
}
} // namespace Platform

#include "platform/core/objects/Transform.h"
