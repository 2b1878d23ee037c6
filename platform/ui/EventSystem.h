#pragma once
#include "platform/math/Vec2.h"

namespace Platform::UI
{

class Graphic;
class PointerHandler;

/// Routes pointers to the UI: the input backends (and scripted input) report
/// each pointer's down, move and up here with screen pixels (bottom-left
/// origin, y up); the topmost hit graphic picks the handlers. A pointer that
/// goes down on no UI is not routed until it goes down again.
class EventSystem
{
public:
    /// Pixels a held pointer must travel before a drag begins (clicks end there).
    static constexpr float DRAG_THRESHOLD = 10.0f;

    /// A pointer went down; returns whether a UI graphic took it.
    static bool PointerDown(int pointerId, Vec2 screenPosition);
    static void PointerMove(int pointerId, Vec2 screenPosition);
    static void PointerUp(int pointerId, Vec2 screenPosition);
    /// The topmost graphic at a screen point, or nullptr.
    static Graphic* HitTest(Vec2 screenPosition);
    /// Forgets every pointer without sending ends (scene switch, engine shutdown).
    static void Reset();
};

} // namespace Platform::UI
