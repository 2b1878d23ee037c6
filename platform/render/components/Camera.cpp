/*
 * Turns a camera's transform and lens settings into view and projection matrices, and puts world
 * points on the screen. The view is built from the drawn pose that PoseSmoothing gives, not the
 * raw transform. Awake joins the render system and the destructor leaves it; Main asks that same
 * system which camera counts as the main one.
 */
#include "platform/render/components/Camera.h"

#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/components/PoseSmoothing.h"

namespace Platform
{

void Camera::Awake()
{
    RenderSystem::Join(*this);
}

Camera::~Camera()
{
    RenderSystem::Leave(*this);
}

Camera* Camera::Main()
{
    // Code may ask without an engine running or without a render system, so callers must be ready
    // for nullptr.
    if (!Engine::Exists())
        return nullptr;
    RenderSystem* system = Engine::Current().FindSystem<RenderSystem>();
    return system ? system->MainCamera() : nullptr;
}

Mat4 Camera::ViewMatrix() const
{
    // Where the picture stands: screen points line up with what is drawn.
    const Transform& t = GetTransform();
    return Mat4::View(PoseSmoothing::DrawnPositionOf(t), PoseSmoothing::DrawnRotationOf(t));
}

Mat4 Camera::ProjectionMatrix() const
{
    // A screen of zero height would divide by zero, so a portrait shape of 0.5625 stands in.
    float aspect = Screen::Height() > 0
                       ? static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height())
                       : 9.0f / 16.0f;
    return ProjectionMatrix(aspect);
}

Mat4 Camera::ProjectionMatrix(float aspect) const
{
    return Mat4::Perspective(m_fieldOfView, aspect, m_nearClipPlane, m_farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const
{
    Mat4 view = ViewMatrix();
    Mat4 clip = ProjectionMatrix() * view;
    // Clip depth isn't needed for a screen point, so the product's third row is left out.
    float x = clip.At(0, 0) * world.x + clip.At(0, 1) * world.y + clip.At(0, 2) * world.z + clip.At(0, 3);
    float y = clip.At(1, 0) * world.x + clip.At(1, 1) * world.y + clip.At(1, 2) * world.z + clip.At(1, 3);
    float w = clip.At(3, 0) * world.x + clip.At(3, 1) * world.y + clip.At(3, 2) * world.z + clip.At(3, 3);
    // w is the distance along the view direction; a point on the camera plane has no screen position.
    if (w == 0.0f)
        w = 1e-6f;
    // Dividing by w gives -1 to 1 across the picture, which is shifted to 0 to 1 and scaled to
    // pixels: x / w = 0.5 on a screen 1000 wide gives 750. Behind the camera w is negative and the
    // point comes out mirrored, so check z before using x and y.
    float sx = (x / w * 0.5f + 0.5f) * static_cast<float>(Screen::Width());
    float sy = (y / w * 0.5f + 0.5f) * static_cast<float>(Screen::Height());
    return {sx, sy, w};
}

void Camera::Describe(TypeBuilder<Camera>& t)
{
    t.Field("m_fieldOfView", &Camera::m_fieldOfView);
    t.Field("m_nearClipPlane", &Camera::m_nearClipPlane);
    t.Field("m_farClipPlane", &Camera::m_farClipPlane);
    t.Field("m_backgroundColor", &Camera::m_backgroundColor);
    t.Field("m_clearFlags", &Camera::m_clearFlags).EnumNames({"SolidColor", "Depth", "Nothing"});
    t.Field("m_depth", &Camera::m_depth);
}

} // namespace Platform
