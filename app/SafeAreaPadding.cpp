/*
 * Fits a UI rectangle to the device's safe area by turning that area into anchor fractions. Awake
 * finds or adds the rectangle, Start fits it, and Update fits it again when the reported
 * orientation differs from the stored one. The fitting functions do nothing while no rectangle is
 * held, as before Awake.
 */
#include "app/SafeAreaPadding.h"

#include "platform/core/objects/GameObject.h"
#include "platform/math/RectF.h"
#include "platform/math/Vec2.h"
#include "platform/ui/RectTransform.h"

using Platform::Screen;
using Platform::Vec2;
using Platform::UI::RectTransform;

namespace BaseSystem
{

void SafeAreaPadding::Awake()
{
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect)
        rect = &GetGameObject().AddComponent<RectTransform>(); // the panel needs a rectangle to fit
    m_uiRect = rect;
}

void SafeAreaPadding::Start()
{
    ApplySafeArea();
}

void SafeAreaPadding::Update()
{
    const Platform::DeviceOrientation orientation = Screen::Orientation();
    if (orientation == Platform::DeviceOrientation::Unknown)
        return;
    // The stored value starts as Unknown, so the first known orientation triggers a fit even
    // though Start has made one.
    if (orientation != m_deviceOrientation)
    {
        ApplySafeArea();
        m_deviceOrientation = Screen::Orientation();
    }
}

void SafeAreaPadding::ApplySafeArea()
{
    FitTo(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

void SafeAreaPadding::ApplySafeAreaInspector()
{
    FitTo(static_cast<float>(Screen::CurrentResolutionWidth()),
          static_cast<float>(Screen::CurrentResolutionHeight()));
}

void SafeAreaPadding::FitTo(float width, float height)
{
    RectTransform* rect = m_uiRect.Get();
    if (!rect)
        return;
    // The safe area comes with its origin at the bottom-left, like anchors.
    const Platform::RectF safe = Screen::SafeArea();
    rect->SetAnchoredPosition(Vec2(0.0f, 0.0f));
    rect->SetSizeDelta(Vec2(0.0f, 0.0f));
    // On a 2400 × 1080 screen with a safe area from x = 100 to 2300, the anchors run from 0.042 to
    // 0.958 across.
    rect->SetAnchorMin(Vec2(safe.x / width, safe.y / height));
    rect->SetAnchorMax(Vec2(safe.XMax() / width, safe.YMax() / height));
}

// Lasts until the next orientation change, when Update fits the panel to the safe area again.
void SafeAreaPadding::ApplyCanvas()
{
    RectTransform* rect = m_uiRect.Get();
    if (!rect)
        return;
    rect->SetAnchoredPosition(Vec2(0.0f, 0.0f));
    rect->SetSizeDelta(Vec2(0.0f, 0.0f));
    rect->SetAnchorMin(Vec2(0.0f, 0.0f));
    rect->SetAnchorMax(Vec2(1.0f, 1.0f));
}

} // namespace BaseSystem
