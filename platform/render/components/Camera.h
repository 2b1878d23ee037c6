#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"

namespace Platform
{

/// What a camera clears before it draws.
enum class CameraClear
{
    SolidColor, ///< colour and depth
    Depth,      ///< depth only: draws over the cameras before it
    Nothing,
};

/// A perspective camera placed by its transform, looking along its forward
/// (+z). Every active camera draws each frame, lowest depth first.
class Camera final : public Component
{
public:
    ~Camera() override;
    void Awake() override;

    /// The first active camera tagged "MainCamera", else the first active one; nullptr if none.
    static Camera* Main();

    /// Vertical field of view in degrees.
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float NearClipPlane() const { return m_nearClipPlane; }
    void SetNearClipPlane(float distance) { m_nearClipPlane = distance; }
    float FarClipPlane() const { return m_farClipPlane; }
    void SetFarClipPlane(float distance) { m_farClipPlane = distance; }
    Rgba BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Rgba color) { m_backgroundColor = color; }
    CameraClear ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClear flags) { m_clearFlags = flags; }
    /// Draw order among cameras.
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }

    /// World to view space (GL convention: the view looks down -z), from the pose
    /// drawn this frame (see PoseSmoothing).
    Mat4 ViewMatrix() const;
    /// The projection for the screen's aspect (width / height).
    Mat4 ProjectionMatrix() const;
    /// The projection for a given aspect (width / height).
    Mat4 ProjectionMatrix(float aspect) const;
    /// A world point in screen pixels (origin bottom-left, as Screen reports); z is
    /// the distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;

    static void Describe(TypeBuilder<Camera>& t);

private:
    float m_fieldOfView = 60.0f;
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000.0f;
    Rgba m_backgroundColor{0.55f, 0.78f, 0.95f, 1.0f};
    CameraClear m_clearFlags = CameraClear::SolidColor;
    float m_depth = 0.0f;
    friend class RenderSystem;
    int m_renderIndex = -1;
};

} // namespace Platform
