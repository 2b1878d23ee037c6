/*
 * Keeps one record per held pointer and sends its calls to handlers chosen when it went down.
 * PointerDown takes the topmost graphic and climbs from it to find a handler for each kind of
 * event; PointerMove and PointerUp look the record up by id and do nothing if there is none. The
 * records sit in one static map without a lock, so calls must not overlap across threads.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Handle.h"
#include "platform/core/objects/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/PointerHandler.h"

#include <unordered_map>

namespace Platform::UI
{

namespace
{
struct PointerState
{
    PointerEventData data;
    Handle<PointerHandler> press; ///< down/move/up handler
    Handle<PointerHandler> click; ///< click handler found at the press
    Handle<PointerHandler> drag;  ///< drag handler found at the press
};

std::unordered_map<int, PointerState>& Pointers()
{
    static std::unordered_map<int, PointerState> pointers;
    return pointers;
}

// Returns the nearest active handler that wants this kind of event, starting at the object itself.
// Because each kind is searched separately, a press on a label can click the button around it and
// drag a list further up.
PointerHandler* FindHandler(GameObject* object, uint32_t kind)
{
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
        for (PointerHandler* h : t->GetGameObject().GetComponents<PointerHandler>())
            if (h->IsActiveAndEnabled() && (h->HandledEvents() & kind))
                return h;
    return nullptr;
}

// The release may land on another graphic than the press did, as long as the climb from it reaches
// the same click handler.
bool IsHit(const PointerHandler& handler, Vec2 position)
{
    Graphic* top = EventSystem::HitTest(position);
    return top && FindHandler(&top->GetGameObject(), POINTER_CLICK) == &handler;
}
} // namespace

Graphic* EventSystem::HitTest(Vec2 screenPosition)
{
    std::vector<Graphic*> hits = GraphicRaycaster::RaycastAll(screenPosition);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::PointerDown(int pointerId, Vec2 screenPosition)
{
    auto& pointers = Pointers();
    // Erased before the hit test, so a press that lands on no UI leaves no old record behind to
    // receive moves.
    pointers.erase(pointerId);
    Graphic* top = HitTest(screenPosition);
    if (!top)
        return false;
    PointerState& s = pointers[pointerId];
    s.data.pointerId = pointerId;
    s.data.position = screenPosition;
    s.data.pressPosition = screenPosition;
    s.data.pressedObject = &top->GetGameObject();
    GameObject* object = &top->GetGameObject();
    s.press = FindHandler(object, POINTER_DOWN);
    s.click = FindHandler(object, POINTER_CLICK);
    s.drag = FindHandler(object, POINTER_DRAG);
    if (PointerHandler* h = s.press.Get())
        h->OnPointerDown(s.data);
    return true;
}

void EventSystem::PointerMove(int pointerId, Vec2 screenPosition)
{
    auto& pointers = Pointers();
    auto it = pointers.find(pointerId);
    if (it == pointers.end())
        return;
    PointerState& s = it->second;
    // The delta needs the previous position, so it is taken before that is overwritten.
    s.data.delta = screenPosition - s.data.position;
    s.data.position = screenPosition;
    if (PointerHandler* h = s.press.Get())
        h->OnPointerMove(s.data);
    PointerHandler* drag = s.drag.Get();
    if (!drag)
        return;
    // Measured in a straight line from the press point, not along the path: from (100, 100) to
    // (106, 108) is exactly 10 and begins the drag. Once begun, it goes on even if the pointer
    // comes back.
    if (!s.data.dragging && Vec2::Distance(screenPosition, s.data.pressPosition) >= DRAG_THRESHOLD)
    {
        s.data.dragging = true;
        drag->OnBeginDrag(s.data);
    }
    // The handle is read again because OnBeginDrag may have destroyed the handler. The first
    // OnDrag follows in the same move.
    if (s.data.dragging && s.drag.Get())
        s.drag->OnDrag(s.data);
}

void EventSystem::PointerUp(int pointerId, Vec2 screenPosition)
{
    auto& pointers = Pointers();
    auto it = pointers.find(pointerId);
    if (it == pointers.end())
        return;
    // The record leaves the map before any handler runs, so a handler that resets the system or
    // starts a new press cannot disturb the data used below.
    PointerState s = std::move(it->second);
    pointers.erase(it);
    s.data.delta = screenPosition - s.data.position;
    s.data.position = screenPosition;
    if (PointerHandler* h = s.press.Get())
        h->OnPointerUp(s.data);
    // A drag rules out a click even if its handler is gone by now. Without a drag handler at the
    // press the flag is not set in PointerMove, so a long move can still end in a click.
    if (s.data.dragging)
    {
        if (PointerHandler* d = s.drag.Get())
            d->OnEndDrag(s.data);
        return;
    }
    if (PointerHandler* c = s.click.Get(); c && IsHit(*c, screenPosition))
        c->OnPointerClick(s.data);
}

void EventSystem::Reset()
{
    Pointers().clear();
}

} // namespace Platform::UI
