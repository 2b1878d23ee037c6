#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Vec2.h"

namespace Platform::UI
{
class CanvasGroup;
class RectTransform;
} // namespace Platform::UI

namespace Pellora
{

/// The tutorial hand: fades in over a second and traces a figure eight lying
/// on its side, showing how to steer. It never hides itself.
class UITutorialHand : public Platform::Component
{
public:
    /// Every frame: opacity, position on the figure eight, then the clock.
    void Update() override;

    /// Seconds since the hand appeared.
    float ElapsedTime() const { return m_time; }
    void SetAnimSpeed(float radiansPerSecond) { m_animSpeed = radiansPerSecond; }
    void SetSize(Platform::Vec2 halfSize) { m_size = halfSize; }

    static void Describe(Platform::TypeBuilder<UITutorialHand>& t);

private:
    Platform::Handle<Platform::UI::RectTransform> m_hand;
    float m_animSpeed = 2.0f;
    Platform::Vec2 m_size;
    Platform::Handle<Platform::UI::CanvasGroup> m_canvasGroup;
    float m_time = 0.0f;
};

} // namespace Pellora
