#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace Pellora
{

/// The fenced field: a rectangle on the ground centred at its object, `m_size`
/// along x and z. What counts as "outside" for the round's log, and where the
/// player's characters are kept. A scene without one has no bounds: nothing is
/// outside and nothing is kept in. The first one created in a scene counts.
class FieldBounds : public Platform::Component
{
public:
    /// How far inside the fence a walking character's centre stays, in world units.
    static constexpr float BODY_MARGIN = 0.7f;

    /// Creation step: becomes the scene's bounds unless another one already is.
    void Awake() override;

    /// The scene's bounds, or nullptr when the scene has none.
    static FieldBounds* Current();

    /// Whether `point` lies inside the rectangle (on the ground plane; the edge counts as inside).
    bool Contains(Platform::Vec3 point) const;
    /// `point` moved into the rectangle shrunk by `margin` on every side (y untouched).
    Platform::Vec3 Clamp(Platform::Vec3 point, float margin) const;
    /// `point` kept inside the scene's bounds by BODY_MARGIN (unchanged in a scene without bounds):
    /// the fence stops a walking character, whose body the physics does not push.
    static Platform::Vec3 KeepInside(Platform::Vec3 point);
    /// Size along x and z in world units.
    Platform::Vec2 Size() const { return m_size; }
    void SetSize(Platform::Vec2 size) { m_size = size; }

    static void Describe(Platform::TypeBuilder<FieldBounds>& t);

private:
    Platform::Vec2 m_size{56.0f, 56.0f};
};

} // namespace Pellora
