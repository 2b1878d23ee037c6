/*
 * Owns an engine, sizes the screen and makes one canvas, under which tests hang elements through
 * MakeRect and MakeImage. The helpers return references to the new components for further set-up.
 * Screen size and event system are reached through static calls, so a new scene sets both again.
 */
#pragma once
// Builds UI hierarchies for the UI tests: a 1080 × 1920 screen and a canvas
// scaled from a 720 × 1280 reference (1.5 screen pixels per canvas unit).
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestEngine.h"

#include <string>

namespace TestSupport
{

class UiTestScene
{
public:
    UiTestScene()
    {
        Platform::Screen::SetSize(1080, 1920);
        Platform::UI::EventSystem::Reset();
        canvas = &MakeCanvas("Canvas", 0);
    }
    ~UiTestScene() { Platform::UI::EventSystem::Reset(); }

    Platform::UI::Canvas& MakeCanvas(const std::string& name, int sortOrder)
    {
        using namespace Platform::UI;
        Platform::GameObject& o = Platform::GameObject::Create(name);
        Canvas& c = o.AddComponent<Canvas>();
        c.SetSortingOrder(sortOrder);
        CanvasScaler& scaler = o.AddComponent<CanvasScaler>();
        scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        // Width and height give the same ratio, 1080 / 720 = 1920 / 1280 = 1.5, so the scale does
        // not depend on which axis is matched.
        scaler.SetReferenceResolution({720, 1280});
        o.AddComponent<GraphicRaycaster>();
        return c;
    }

    /// A child element with point anchors at `anchor`, centred pivot.
    Platform::UI::RectTransform& MakeRect(const std::string& name, Platform::GameObject& parent,
                                          Platform::Vec2 size, Platform::Vec2 position = {},
                                          Platform::Vec2 anchor = {0.5f, 0.5f})
    {
        Platform::GameObject& o = Platform::GameObject::Create(name);
        o.GetTransform().SetParent(&parent.GetTransform());
        auto& r = o.AddComponent<Platform::UI::RectTransform>();
        // With both anchors on one point the parent's size adds nothing, so the size delta is the
        // element's whole size. At the default anchor, position {100, 0} puts its centre 100
        // units, or 150 pixels, right of the parent's centre.
        r.SetAnchorMin(anchor);
        r.SetAnchorMax(anchor);
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(position);
        return r;
    }

    // Keeps MakeRect's default centre anchor; for another one, change the RectTransform
    // afterwards.
    Platform::UI::Image& MakeImage(const std::string& name, Platform::GameObject& parent, Platform::Vec2 size,
                                   Platform::Vec2 position = {})
    {
        auto& rect = MakeRect(name, parent, size, position);
        return rect.GetGameObject().AddComponent<Platform::UI::Image>();
    }

    Platform::GameObject& Root() { return canvas->GetGameObject(); }

    // Built before the constructor body and destroyed after the destructor body, so it is alive
    // while the canvas is made and during both event system resets.
    TestEngine engine;
    Platform::UI::Canvas* canvas = nullptr;
};

} // namespace TestSupport
