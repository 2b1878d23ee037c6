#pragma once
#include "platform/core/engine/CallbackGuard.h"
#include "platform/core/objects/Component.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Platform
{

/// One list per per-frame callback (Update, FixedUpdate, LateUpdate, the IK
/// pass, OnGUI, OnPostRender, focus, quit): each holds the components whose
/// class overrides that callback, so an idle component costs nothing per
/// frame. List `n` is the callback of bit `n` of the Callback mask.
class CallbackLists
{
public:
    /// The lists the engine walks. List 3 (the IK pass) is kept too, but walked by the animator system.
    static constexpr int LIST_UPDATE = 0, LIST_FIXED = 1, LIST_LATE = 2, LIST_GUI = 4, LIST_POST_RENDER = 5,
                         LIST_FOCUS = 6, LIST_QUIT = 7;
    /// The callback bits that have a list.
    static constexpr uint32_t LISTED_CALLBACKS = (1u << FRAME_LIST_COUNT) - 1;

    /// Puts the component in `list` if its class overrides that callback (once).
    void Add(Component& c, int list);
    /// Puts the component in every list of a callback its class overrides.
    void AddAll(Component& c);
    /// Takes the component out of every list. Only between passes: a pass never sees a list shrink.
    void Remove(Component& c);
    /// Calls `call` on each listed component that is enabled on an active object,
    /// guarded. Components added during the pass wait for the next one.
    void Call(int list, void (*call)(Component&));
    /// Calls `fn` on every listed component not destroyed, enabled or not (focus
    /// and quit reach a component before its first frame), guarded as `callback`.
    template <class Fn> void CallEvery(int list, std::string_view callback, Fn&& fn);

private:
    int32_t Place(const Component& c, int list) const;
    void SetPlace(Component& c, int list, int32_t place);

    std::vector<Component*> m_lists[FRAME_LIST_COUNT];
    /// Each listed component's place in every list (-1: not in it), by Component::m_listPlaces.
    std::vector<std::array<int32_t, FRAME_LIST_COUNT>> m_places;
    std::vector<int32_t> m_freePlaces;
};

template <class Fn> void CallbackLists::CallEvery(int list, std::string_view callback, Fn&& fn)
{
    // A copy: a callback may add components to the list.
    auto copy = m_lists[list];
    for (Component* c : copy)
        if (c && !c->m_destroyed)
            CallbackGuard::Run(*c, callback, [&] { fn(*c); });
}

} // namespace Platform
