/*
 * Creates the game's objects, runs their callbacks frame by frame and destroys them. A registered
 * component wakes, is queued in m_starts for its first frame, and is called through m_lists while
 * enabled and active. Destroy only queues an id; CleanUp carries out what is due at points where
 * no list is being walked, since the lists hold raw component pointers. While the loader holds
 * m_waker, nothing wakes on registration or activation, and AwakeHierarchy does it afterwards.
 * Scene switches wait for the end of the frame for the same reason as destruction.
 */
#include "platform/core/engine/Engine.h"

// [SECTION] Engine: lifetime and objects
// [SECTION] Engine: the frame loop
// [SECTION] Engine: destruction and clean-up

#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/engine/CallbackGuard.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Assert.h"
#include "platform/core/runtime/Log.h"

#include <algorithm>

namespace Platform
{

namespace
{
Engine* s_current = nullptr;
} // namespace

// ---------------------------------------------------------------------------
// [SECTION] Engine: lifetime and objects
// ---------------------------------------------------------------------------

template <class Fn> void Engine::ForEachInSubtree(GameObject& root, bool activeOnly, Fn&& fn)
{
    // Pre-order in child order; the callee must not re-parent while we walk.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty())
    {
        GameObject* o = stack.back();
        stack.pop_back();
        // An inactive object hides its whole subtree, as its children are never pushed.
        if (activeOnly && !o->m_activeInHierarchy)
            continue;
        fn(*o);
        const auto& children = o->m_transform->Children();
        // Pushed in reverse, so the first child is on top of the stack and is visited next.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(&(*it)->GetGameObject());
    }
}

Engine::Engine() : m_tasks(m_clock), m_invokes(m_clock), m_destroys(m_clock)
{
    PELLORA_ASSERT(!s_current, "only one engine may run at a time");
    s_current = this;
}

Engine::~Engine()
{
    // Objects go first, while tasks and systems still exist, because destroying them runs
    // OnDestroy and stops their tasks. s_current is cleared last, so that code can still call
    // Current().
    DestroyAllObjects();
    m_tasks.Clear();
    m_systems.Clear();
    s_current = nullptr;
}

Engine& Engine::Current()
{
    PELLORA_ASSERT(s_current, "no engine is running");
    return *s_current;
}

bool Engine::Exists()
{
    return s_current != nullptr;
}

GameObject& Engine::CreateObject(std::string name, size_t components)
{
    GameObject& o = m_objects.Add(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    o.m_components.reserve(components);
    o.m_sceneId = m_activeSceneId;
    // Each object gets its Transform here, before anyone else sees it; the tree walks follow
    // m_transform without a null check.
    o.m_transform = static_cast<Transform*>(&o.Attach(
        std::make_unique<Transform>(), CallbackMaskOf<Transform>(), GameObject::RegisteredType<Transform>()));
    return o;
}

Component& Engine::AttachFromRegistry(GameObject& object, const TypeInfo& type)
{
    // The class's own entry, as AddComponent finds it (an alias name shares it).
    return object.Attach(type.factory(), type.callbacks, GameObject::FindRegisteredType(type.type));
}

Component& Engine::AttachCopy(GameObject& object, std::unique_ptr<Component> copy)
{
    // Read before the call, because the move in the argument list could otherwise empty the
    // pointer first.
    const uint32_t callbacks = copy->CallbackMask();
    const TypeInfo* type = copy->Type();
    return object.Attach(std::move(copy), callbacks, type);
}

void Engine::Register(Component& c)
{
    if (m_waker.IsHeld())
        return; // the loader wakes the hierarchy once its fields are filled
    if (!c.GetGameObject().ActiveInHierarchy())
        return; // wakes at first activation
    Wake(c);
}

void Engine::Wake(Component& c)
{
    // Set before the call, so a component whose Awake throws still counts as awake: it is started,
    // and gets OnDestroy later.
    c.m_awoken = true;
    CallbackGuard::Run(c, "Awake", [&] { c.Awake(); });
    // A component already being destroyed must not enter the lists again, where its pointer would
    // outlive it.
    if (c.m_destroying || c.m_destroyed)
        return;
    // Focus and quit reach every awake component, also one whose first frame has not come yet.
    for (int list : {CallbackLists::LIST_FOCUS, CallbackLists::LIST_QUIT})
        m_lists.Add(c, list);
    m_starts.Add(c);
}

void Engine::AwakeHierarchy(GameObject& root)
{
    if (!root.ActiveInHierarchy())
        return;
    m_waker.ForEachToWake(root, [this](Component& c) { Wake(c); });
}

void Engine::OnComponentEnabledChanged(Component& c)
{
    m_starts.NoteStartable();
    // Covers a component that was disabled before its first frame. One that has started needs
    // nothing, as each pass checks m_enabled.
    if (c.m_enabled && c.m_awoken && !c.m_started)
        m_starts.Add(c);
}

void Engine::OnHierarchyActivated(GameObject& root)
{
    if (m_waker.IsHeld())
        return; // the loader wakes everything once the file is complete
    AwakeHierarchy(root);
    // The call above wakes components that were never awake; this walk queues those that woke
    // earlier but were deactivated before their first frame.
    ForEachInSubtree(root, true,
                     [&](GameObject& o)
                     {
                         for (auto& c : o.m_components)
                             if (c->m_awoken && !c->m_started && !c->m_destroyed)
                                 m_starts.Add(*c);
                     });
}

void Engine::OnHierarchyDeactivated(GameObject& root)
{
    // Inactive objects are included, so the result does not depend on whether the active flags
    // have already changed. Stopped tasks are not restarted by OnHierarchyActivated.
    ForEachInSubtree(root, false,
                     [&](GameObject& o)
                     {
                         for (auto& c : o.m_components)
                             m_tasks.StopOwnedBy(*c);
                     });
}

void Engine::SendApplicationFocus(bool hasFocus)
{
    m_lists.CallEvery(CallbackLists::LIST_FOCUS, "OnApplicationFocus",
                      [&](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Engine::SendApplicationQuit()
{
    m_lists.CallEvery(CallbackLists::LIST_QUIT, "OnApplicationQuit",
                      [](Component& c) { c.OnApplicationQuit(); });
}

void Engine::RequestSceneSwitch(std::function<void()> switcher)
{
    // A second request in the same frame replaces the first.
    m_sceneSwitch = std::move(switcher);
}

// ---------------------------------------------------------------------------
// [SECTION] Engine: the frame loop
// ---------------------------------------------------------------------------

void Engine::RunFrames(int count, float delta)
{
    for (int i = 0; i < count; ++i)
        RunFrame(delta);
}

void Engine::RunFrame(float realDelta)
{
    // The clock moves first, since tasks, invokes and delayed destruction are all timed by it.
    m_clock.AdvanceFrame(realDelta);
    m_systems.ForEach([](EngineSystem& s) { s.BeginFrame(); });
    m_starts.Run(m_lists);
    RunPhysicsSteps();
    // Components queued by now get their first frame before Update.
    m_starts.Run(m_lists);
    m_lists.Call(CallbackLists::LIST_UPDATE, [](Component& c) { c.Update(); });
    m_tasks.ResumeFramePass();
    m_invokes.RunDue();
    // Destruction that came due during Update, tasks or invokes takes effect before LateUpdate and
    // Render, so neither meets those objects.
    CleanUp();
    m_lists.Call(CallbackLists::LIST_LATE, [](Component& c) { c.LateUpdate(); });
    m_systems.ForEach([](EngineSystem& s) { s.AfterLateUpdate(); });
    m_systems.ForEach([](EngineSystem& s) { s.Render(); });
    // Raised between rendering and OnPostRender, so that callback already sees this frame counted.
    ++m_clock.renderedFrameCount;
    m_lists.Call(CallbackLists::LIST_POST_RENDER, [](Component& c) { c.OnPostRender(); });
    m_lists.Call(CallbackLists::LIST_GUI, [](Component& c) { c.OnGUI(); });
    m_tasks.ResumeWaiting(WaitKind::EndOfFrame);
    CleanUp();
    // Last, because a switch may destroy many objects, and by now no callback list is being
    // walked.
    SwitchSceneIfRequested();
}

void Engine::SwitchSceneIfRequested()
{
    if (!m_sceneSwitch)
        return;
    // Taken out and cleared before the call, so a request made by the switcher itself is kept for
    // the next frame instead of being wiped.
    auto switcher = std::move(m_sceneSwitch);
    m_sceneSwitch = nullptr;
    switcher();
}

void Engine::RunPhysicsSteps()
{
    Clock& c = m_clock;
    // Steps catch the fixed clock up with the game clock.
    while (c.FixedStepDue())
    {
        // Advanced before the callbacks, so FixedUpdate reads the time of its own step.
        c.fixedTime += c.fixedDeltaTime;
        c.inFixedStep = true;
        m_lists.Call(CallbackLists::LIST_FIXED, [](Component& comp) { comp.FixedUpdate(); });
        m_systems.ForEach([&](EngineSystem& s) { s.FixedStep(c.fixedDeltaTime); });
        m_tasks.ResumeWaiting(WaitKind::FixedStep);
        // Cleared before clean-up and starts, so OnDestroy and first-frame code do not count as
        // part of the step.
        c.inFixedStep = false;
        // Done after each step rather than after the loop, so a following step works without the
        // destroyed components and with the new ones.
        CleanUp();
        m_starts.Run(m_lists);
    }
}

// ---------------------------------------------------------------------------
// [SECTION] Engine: destruction and clean-up
// ---------------------------------------------------------------------------

void Engine::Destroy(GameObject& object, float delay)
{
    // An id is queued rather than a pointer, because the object may be gone before the delay ends.
    m_destroys.Add(object.Id(), false, delay);
}

void Engine::Destroy(Component& component, float delay)
{
    // Refused because the object and its place in the hierarchy depend on m_transform.
    if (dynamic_cast<Transform*>(&component))
    {
        Log::Error("a Transform cannot be destroyed on its own; destroy its object '" + component.Name() +
                   "'");
        return;
    }
    m_destroys.Add(component.Id(), true, delay);
}

void Destroy(GameObject& object, float delay)
{
    Engine::Current().Destroy(object, delay);
}
void Destroy(Component& component, float delay)
{
    Engine::Current().Destroy(component, delay);
}

void Engine::CleanUp()
{
    // OnDestroy may request more destruction; keep going until nothing due is left.
    for (int round = 0; round < 16 && !m_destroys.Empty(); ++round)
    {
        // Destruction requested by OnDestroy is picked up by the next round. After 16 rounds the
        // rest stays queued for the next CleanUp, so an endless chain cannot hang the frame.
        std::vector<DestroyQueue::Request> due;
        if (!m_destroys.TakeDue(due))
            break;
        for (const DestroyQueue::Request& r : due)
        {
            Object* target = ObjectTable::Find(r.target);
            if (!target)
                continue; // already gone, e.g. with its parent
            if (r.isComponent)
            {
                // The flag passes over a target whose destruction is already under way.
                if (auto* c = dynamic_cast<Component*>(target); c && !c->m_destroying)
                    DestroyComponentNow(*c);
            }
            else if (auto* o = dynamic_cast<GameObject*>(target); o && !o->m_destroying)
                DestroyNow(*o);
        }
    }
    m_objects.CompactOrder();
}

void Engine::DestroyComponentNow(Component& c)
{
    c.m_destroying = true;
    // OnDestroy pairs with Awake: a component that never woke gets neither.
    if (c.m_awoken)
        CallbackGuard::Run(c, "OnDestroy", [&] { c.OnDestroy(); });
    m_tasks.StopOwnedBy(c);
    // Must happen before the erase below, which frees the component and leaves c dangling.
    m_lists.Remove(c);
    m_starts.Remove(c);
    c.m_destroyed = true;
    GameObject& o = c.GetGameObject();
    auto it =
        std::find_if(o.m_components.begin(), o.m_components.end(), [&](auto& p) { return p.get() == &c; });
    if (it != o.m_components.end())
        o.m_components.erase(it);
}

void Engine::DestroyNow(GameObject& root)
{
    // Works in phases over a snapshot of the subtree: mark everything, run each OnDestroy,
    // withdraw from the engine's queues, then free. An OnDestroy can therefore still reach the
    // other objects of the subtree.
    std::vector<GameObject*> objects;
    ForEachInSubtree(root, false, [&](GameObject& o) { objects.push_back(&o); });
    for (GameObject* o : objects)
        o->m_destroying = true;
    for (GameObject* o : objects)
        for (size_t i = 0; i < o->m_components.size(); ++i)
        {
            // Fetched by index, because OnDestroy may attach components and move the vector's
            // storage; components added to this object are then visited too.
            Component* c = o->m_components[i].get();
            if (c->m_destroying)
                continue;
            c->m_destroying = true;
            if (c->m_awoken)
                CallbackGuard::Run(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    for (GameObject* o : objects)
        for (auto& c : o->m_components)
        {
            m_tasks.StopOwnedBy(*c);
            m_lists.Remove(*c);
            m_starts.Remove(*c);
            c->m_destroyed = true;
        }
    // Only the root is unlinked from its parent, as the links inside the subtree vanish with it.
    if (Transform* parent = root.m_transform->Parent())
    {
        auto& siblings = parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), root.m_transform), siblings.end());
        root.m_transform->m_parent = nullptr;
    }
    // Queued transforms of destroyed objects must not be read any more.
    for (GameObject* o : objects)
        m_changedTransforms.Drop(*o->m_transform);
    for (GameObject* o : objects)
        m_objects.Untag(*o);
    // The snapshot lists parents before children, so [A, B, C] with C under B under A is removed
    // as C, B, A.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        m_objects.Remove(**it);
}

template <class Pick> void Engine::DestroyRoots(Pick&& doomed)
{
    // Reverse creation order: tiles and effects go before the managers that count them.
    std::vector<Handle<GameObject>> roots;
    m_objects.ForEach(
        [&](GameObject& o)
        {
            // Only roots are asked; children share the fate of their root.
            if (!o.m_transform->Parent() && doomed(o))
                roots.emplace_back(&o);
        });
    // Destroying one root can run code that destroys another, so each handle is checked again
    // before use.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (GameObject* o = it->Get(); o && !o->m_destroying)
            DestroyNow(*o);
}

void Engine::DestroySceneObjects()
{
    // Systems are told while the scene's objects still exist.
    m_systems.ForEach([&](EngineSystem& s) { s.SceneUnloading(m_activeSceneId); });
    DestroyRoots([](const GameObject& o) { return !o.IsPersistent(); });
    m_destroys.DropGone();
}

void Engine::DestroyAllObjects()
{
    // Persistent objects are included, unlike in a scene switch, so no queued request needs to be
    // kept.
    DestroyRoots([](const GameObject&) { return true; });
    m_destroys.Clear();
}

} // namespace Platform
