#pragma once
#include "platform/core/objects/Component.h"
#include "platform/core/objects/Handle.h"
#include "platform/core/runtime/Screen.h"

namespace Platform::UI
{
class RectTransform;
}

namespace BaseSystem
{

/// Keeps a UI panel (normally a full-screen child of a canvas) inside the
/// screen's safe area, clear of notches, rounded corners and system bars: its
/// anchors become the safe area as fractions of the screen. Fitted before the
/// first frame and again whenever the device's orientation changes.
class SafeAreaPadding final : public Platform::Component
{
public:
    /// Fits the panel to the safe area, measured against the screen's size.
    void ApplySafeArea();
    /// The same, measured against the full display resolution instead.
    void ApplySafeAreaInspector();
    /// Undoes the fitting: the panel covers its whole parent again.
    void ApplyCanvas();

    /// Finds the panel's rectangle (adding one if the object has none).
    void Awake() override;
    /// Fits the panel once.
    void Start() override;
    /// Re-fits when the reported orientation changes; an unknown orientation is ignored.
    void Update() override;

private:
    void FitTo(float width, float height);

    Platform::DeviceOrientation m_deviceOrientation = Platform::DeviceOrientation::Unknown;
    Platform::Handle<Platform::UI::RectTransform> m_uiRect;
};

} // namespace BaseSystem
