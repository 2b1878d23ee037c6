#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Vec3.h"

namespace Pellora
{

/// Keeps a world label (a mower's name or score) from shrinking on screen as
/// it gets further from the camera: beyond `m_referenceDistance` its object
/// grows with the distance, so it stays as large on screen as at that
/// distance. Nearer, it keeps its own size, or with `m_minScale` below 1 it
/// shrinks too, down to that share, so a label near the bottom of the screen
/// does not loom over the mowers around it. It grows about a point
/// `m_pivotBelow` under its middle (the mower's top), so stacked labels grow
/// apart instead of into each other.
class UIReadableSize : public Platform::Component
{
public:
    /// First frame: notes the object's own scale.
    void Start() override;
    /// After the camera has moved: the scale for the distance to the main camera.
    void LateUpdate() override;

    /// The scale factor for a label `distance` away when it reads right at `reference`
    /// (at least `minScale`, which is at most 1).
    static float ScaleFor(float distance, float reference, float minScale = 1.0f);

    static void Describe(Platform::TypeBuilder<UIReadableSize>& t);

private:
    float m_referenceDistance = 32.0f;
    float m_pivotBelow = 0.0f;
    float m_minScale = 1.0f;
    Platform::Vec3 m_baseScale = Platform::Vec3::One();
    /// The lift last added, and where it left the label: if nothing has placed
    /// the label since, that lift is taken back before the new one.
    float m_lift = 0.0f;
    Platform::Vec3 m_placed;
};

} // namespace Pellora
