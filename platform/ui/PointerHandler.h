#pragma once
#include "platform/core/objects/Component.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Handle.h"
#include "platform/math/Vec2.h"

#include <cstdint>

namespace Platform::UI
{

/// One pointer (a finger or the mouse) as the event system hands it to handlers.
/// Positions are screen pixels, bottom-left origin, y up.
struct PointerEventData
{
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    /// Movement since the previous event of this pointer.
    Vec2 delta;
    bool dragging = false;
    /// The object the hit test found when the pointer went down.
    Handle<GameObject> pressedObject;
};

/// What a handler wants to hear about.
enum PointerEvents : uint32_t
{
    POINTER_DOWN = 1u << 0,  ///< OnPointerDown, OnPointerMove (every move while held), OnPointerUp
    POINTER_CLICK = 1u << 1, ///< OnPointerClick: released over the same handler without a drag
    POINTER_DRAG = 1u << 2,  ///< OnBeginDrag, OnDrag, OnEndDrag after the drag threshold
};

/// Base of the UI components that react to pointers (buttons, toggles, scroll
/// views, the joystick). The event system picks the first handler of each kind
/// on the hit object or its ancestors.
class PointerHandler : public Component
{
public:
    /// The PointerEvents bits this handler takes.
    virtual uint32_t HandledEvents() const = 0;
    virtual void OnPointerDown(PointerEventData& e) { (void)e; }
    virtual void OnPointerMove(PointerEventData& e) { (void)e; }
    virtual void OnPointerUp(PointerEventData& e) { (void)e; }
    virtual void OnPointerClick(PointerEventData& e) { (void)e; }
    virtual void OnBeginDrag(PointerEventData& e) { (void)e; }
    virtual void OnDrag(PointerEventData& e) { (void)e; }
    virtual void OnEndDrag(PointerEventData& e) { (void)e; }

protected:
    PointerHandler() = default;
};

} // namespace Platform::UI
