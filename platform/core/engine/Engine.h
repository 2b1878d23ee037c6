#pragma once
// The engine core: the frame order and the component lifecycle (wake, start,
// destroy). Each job it coordinates has a class of its own, held here.
#include "platform/core/engine/CallbackLists.h"
#include "platform/core/engine/EngineSystem.h"
#include "platform/core/engine/StartQueue.h"
#include "platform/core/engine/SystemRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/core/objects/DestroyQueue.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/HierarchyWaker.h"
#include "platform/core/objects/ObjectStore.h"
#include "platform/core/objects/TransformChangeQueue.h"
#include "platform/core/tasks/InvokeQueue.h"
#include "platform/core/tasks/TaskScheduler.h"
#include "platform/core/time/Clock.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform
{

class Transform;
class TypeInfo;

/// The engine core. One instance lives while the game (or a test) runs; the
/// static facades (Time, GameObject::Find, SceneManager...) talk to Current().
/// It owns the scene objects (ObjectStore), the callback lists, the start
/// queue, the tasks (TaskScheduler), the delayed calls (InvokeQueue), the
/// destruction requests (DestroyQueue) and the subsystems (SystemRegistry), and
/// moves each component through them: Awake puts it in the start queue, Start
/// in the callback lists, destruction takes it out of all of them.
///
/// Frame order: BeginFrame systems -> pending Start -> physics steps (each:
/// FixedUpdate of all -> FixedStep systems (simulate, trigger reports) -> fixed
/// waits -> clean-up) -> pending Start -> Update -> frame and seconds waits,
/// due delayed calls -> clean-up -> LateUpdate -> AfterLateUpdate systems ->
/// Render systems -> OnPostRender, OnGUI -> end-of-frame waits -> clean-up ->
/// scene switch.
class Engine
{
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine; asserts that there is one.
    static Engine& Current();
    /// Whether an engine is running (static facades called without one do nothing).
    static bool Exists();

    /// Runs one frame whose real length was `realDelta` seconds.
    void RunFrame(float realDelta);
    /// Runs `count` frames of `delta` seconds each (tests and headless runs).
    void RunFrames(int count, float delta = 1.0f / 60.0f);

    /// Creates a scene object in the active scene at the root, with room for
    /// `components` components (its transform included) before it grows.
    GameObject& CreateObject(std::string name, size_t components = 1);
    /// Adds a component made by the registry's factory (the scene loader's path).
    Component& AttachFromRegistry(GameObject& object, const TypeInfo& type);
    /// Adds a component copied from a template's prototype (the template copier's path).
    Component& AttachCopy(GameObject& object, std::unique_ptr<Component> copy);
    /// Requests destruction of the object (with its children) after `delay` seconds
    /// of game time; it happens at the next clean-up point after that.
    void Destroy(GameObject& object, float delay = 0.0f);
    /// Requests destruction of one component.
    void Destroy(Component& component, float delay = 0.0f);
    /// Destroys every object that does not survive scene loads, now (scene switch, shutdown).
    void DestroySceneObjects();
    /// Destroys everything, persistent objects included (shutdown).
    void DestroyAllObjects();
    /// Processes due destruction requests now.
    void CleanUp();

    /// The scene objects and the index of their tags.
    ObjectStore& Objects() { return m_objects; }
    /// The scene objects, read only.
    const ObjectStore& Objects() const { return m_objects; }
    /// All live objects in creation order (those being destroyed skipped).
    template <class Fn> void ForEachObject(Fn&& fn) const { m_objects.ForEach(std::forward<Fn>(fn)); }
    /// Live scene objects.
    size_t ObjectCount() const { return m_objects.Count(); }

    /// The engine subsystem of type S, created on first use.
    template <class S> S& GetSystem() { return m_systems.Get<S>(); }
    /// The subsystem of type S, or nullptr when nothing has asked for it yet.
    template <class S> S* FindSystem() const { return m_systems.Find<S>(); }
    /// The subsystems in hook order.
    const std::vector<EngineSystem*>& Systems() const { return m_systems.InOrder(); }

    /// Sends a focus change to every awake component that listens.
    void SendApplicationFocus(bool hasFocus);
    /// Sends the quit notice to every awake component that listens (the save store writes).
    void SendApplicationQuit();

    /// Watched transforms that changed (the physics system takes them each step).
    TransformChangeQueue& ChangedTransforms() { return m_changedTransforms; }

    /// The scene id new objects go into; the scene manager advances it per load.
    int ActiveSceneId() const { return m_activeSceneId; }
    /// Sets the scene id the next objects go into.
    void SetActiveSceneId(int id) { m_activeSceneId = id; }
    /// Wakes components of a freshly built hierarchy (scene load, template copy).
    void AwakeHierarchy(GameObject& root);
    /// While held, new components wait for AwakeHierarchy (the loader fills fields first); holds nest.
    void BeginDeferredAwake() { m_waker.Hold(); }
    /// Ends one BeginDeferredAwake; call AwakeHierarchy on what was built.
    void EndDeferredAwake() { m_waker.Release(); }
    /// A scene switch requested for the end of this frame.
    void RequestSceneSwitch(std::function<void()> switcher);

    /// The clocks; Time reads them.
    Clock& GetClock() { return m_clock; }
    /// The clocks, read only.
    const Clock& GetClock() const { return m_clock; }

    /// The components' tasks (coroutines).
    TaskScheduler& Tasks() { return m_tasks; }
    /// The tasks, read only.
    const TaskScheduler& Tasks() const { return m_tasks; }
    /// The components' delayed calls (Invoke).
    InvokeQueue& Invokes() { return m_invokes; }

    /// Component::SetEnabled changed the flag: an enabled, woken component may start now.
    void OnComponentEnabledChanged(Component& c);
    /// `root` became active in the hierarchy: its components wake, and those awake may start.
    void OnHierarchyActivated(GameObject& root);
    /// Something may have become ready to start (an object became active in the hierarchy).
    void NoteStartable() { m_starts.NoteStartable(); }
    /// `root` became inactive: the tasks of its subtree end.
    void OnHierarchyDeactivated(GameObject& root);

private:
    friend class GameObject;

    void RunPhysicsSteps();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    /// A component just attached: it wakes now unless held back or on an inactive object.
    void Register(Component& c);
    /// Awake, then the focus and quit lists and the start queue.
    void Wake(Component& c);
    void SwitchSceneIfRequested();
    /// Destroys now, last created first, every root object that `doomed` picks.
    template <class Pick> void DestroyRoots(Pick&& doomed);
    template <class Fn> static void ForEachInSubtree(GameObject& root, bool activeOnly, Fn&& fn);

    Clock m_clock;
    ObjectStore m_objects;
    int m_activeSceneId = 0;

    CallbackLists m_lists;
    StartQueue m_starts;

    TaskScheduler m_tasks;
    InvokeQueue m_invokes;

    HierarchyWaker m_waker;
    DestroyQueue m_destroys;
    TransformChangeQueue m_changedTransforms;
    std::function<void()> m_sceneSwitch;

    SystemRegistry m_systems;
};

/// Shorthand for Engine::Current().Destroy.
void Destroy(GameObject& object, float delay = 0.0f);
void Destroy(Component& component, float delay = 0.0f);

} // namespace Platform
