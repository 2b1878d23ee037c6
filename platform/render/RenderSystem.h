#pragma once
// [SECTION] RenderSystem: gathers the scene's renderers into instanced batches
// and draws every camera's view once per frame.
#include "platform/core/engine/Engine.h"
#include "platform/core/engine/EngineSystem.h"
#include "platform/math/RectF.h"
#include "platform/render/RenderView.h"
#include "platform/render/gpu/ParticlePool.h"
#include "platform/render/gpu/RenderQueue.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform
{

class Camera;
class GameObject;
class HandIK;
class Light;
class MeshRenderer;
class ParticleBurst;
class PoseSmoothing;
class RenderSettings;
class Renderer;
class TextMesh;
class Transform;

/// The engine's drawing subsystem. Render components join it when they wake
/// and leave when destroyed. Each frame (the engine's render hook) it puts
/// the hands where the animators' IK goals pin them, starts the effects that
/// became active, moves the particles, and, when a Renderer is attached, draws
/// every active camera: meshes in one instanced call per (mesh, material)
/// batch, then the world texts. Overlays (the UI canvases, the immediate-mode
/// GUI) are drawn by FinishFrame after the engine's frame, so they show the
/// frame's final state on top of everything.
///
/// Idle renderers cost no matrix maths: a renderer keeps its world placement
/// until its transform reports a change (Transform::HasChanged, which this
/// system clears once it has read it). What moves in physics steps is drawn
/// between the last two steps' poses where a PoseSmoothing asks for it.
class RenderSystem : public EngineSystem
{
public:
    RenderSystem();
    ~RenderSystem() override;

    int Order() const override { return 100; }
    /// After each physics step has written its poses: the smoothed objects take them.
    void FixedStep(float step) override;
    void Render() override;
    void SceneUnloading(int sceneId) override;

    /// Draws through `renderer` from now on (not owned; nullptr stops drawing).
    void AttachRenderer(Renderer* renderer);
    Renderer* AttachedRenderer() const { return m_renderer; }
    /// The framebuffer's size in pixels.
    void SetViewport(int width, int height);
    int ViewportWidth() const { return m_width; }
    int ViewportHeight() const { return m_height; }

    /// A pass drawn over the scene by FinishFrame, lowest order first.
    using OverlayPass = std::function<void(Renderer& renderer, int width, int height)>;
    void AddOverlay(int order, std::string name, OverlayPass pass);
    void RemoveOverlay(const std::string& name);
    /// Draws the overlays; the window loop calls it after Engine::RunFrame.
    void FinishFrame();

    /// The main camera (Camera::Main).
    Camera* MainCamera() const;
    /// Keeps the world texts off `screenRect` (pixels, origin bottom-left) in the picture
    /// of this frame: one over it is not drawn, one near it fades. HUD panels ask for it
    /// every frame they show; the list is emptied once the frame is drawn.
    static void KeepWorldTextsOut(RectF screenRect);
    /// The active PoseSmoothing on `object` itself, or nullptr (a look through the few there are).
    PoseSmoothing* SmoothingOn(const GameObject& object) const;
    /// Throws out a burst of particles at a world point.
    void Emit(const BurstSettings& settings, Vec3 origin);
    const ParticlePool& Particles() const { return m_particles; }
    /// The batches of the last camera drawn (tests, benchmarks).
    const RenderQueue& LastQueue() const { return m_queue; }
    /// Mesh draw calls of the last frame, over all cameras.
    int LastMeshDrawCalls() const { return m_lastMeshDrawCalls; }

    /// Renderers join in Awake and leave in their destructor.
    template <class T> static void Join(T& component)
    {
        RenderSystem& system = Engine::Current().GetSystem<RenderSystem>();
        auto& list = system.ListOf<T>();
        component.m_renderIndex = static_cast<int>(list.size());
        list.push_back(&component);
    }
    /// Mesh renderers keep their object and transform beside them, so the
    /// per-frame walk can fetch ahead without chasing pointers.
    static void Join(MeshRenderer& renderer);
    static void Leave(MeshRenderer& renderer);
    template <class T> static void Leave(T& component)
    {
        if (component.m_renderIndex < 0 || !Engine::Exists())
            return;
        if (RenderSystem* system = Engine::Current().FindSystem<RenderSystem>())
        {
            auto& list = system->ListOf<T>();
            auto index = static_cast<size_t>(component.m_renderIndex);
            list[index] = list.back();
            list[index]->m_renderIndex = static_cast<int>(index);
            list.pop_back();
        }
        component.m_renderIndex = -1;
    }

private:
    template <class T> std::vector<T*>& ListOf();
    void StartEffects(float deltaTime);
    void PlaceHands();
    void GatherMeshes(RenderQueue& queue);
    /// Keeps where a renderer and its parts stand for the model matrix `model`.
    static void PlaceRenderer(MeshRenderer& r, int mesh, const Mat4& model);
    /// Places the renderers below each smoothed object at this frame's drawn pose.
    void PlaceSmoothed(uint64_t frame);
    RenderLighting SceneLighting() const;
    /// Draws one camera's view; returns its view-projection.
    Mat4 DrawCamera(Camera& camera, const RenderLighting& lighting);
    void DrawWorldTexts(const Mat4& viewProjection);
    /// How much of a world text shows (0..1) whose block covers `screen` (pixels, origin bottom-left).
    float ShareOutsideKeepOuts(const RectF& screen) const;

    Renderer* m_renderer = nullptr;
    int m_width = 0;
    int m_height = 0;
    struct MeshEntry
    {
        MeshRenderer* renderer;
        const GameObject* object;
        Transform* transform;
    };
    std::vector<MeshEntry> m_meshRenderers;
    std::vector<TextMesh*> m_textMeshes;
    std::vector<ParticleBurst*> m_bursts;
    std::vector<Camera*> m_cameras;
    std::vector<Light*> m_lights;
    std::vector<RenderSettings*> m_settings;
    std::vector<HandIK*> m_hands;
    std::vector<PoseSmoothing*> m_smoothings;
    std::vector<Transform*> m_readTransforms;
    std::vector<Transform*> m_walk;
    std::vector<RectF> m_textKeepOuts;
    ParticlePool m_particles;
    uint32_t m_burstSeed = 1;
    RenderQueue m_queue;
    int m_lastMeshDrawCalls = 0;
    struct Overlay
    {
        int order;
        std::string name;
        OverlayPass pass;
    };
    std::vector<Overlay> m_overlays;
};

template <> inline std::vector<TextMesh*>& RenderSystem::ListOf<TextMesh>()
{
    return m_textMeshes;
}
template <> inline std::vector<ParticleBurst*>& RenderSystem::ListOf<ParticleBurst>()
{
    return m_bursts;
}
template <> inline std::vector<Camera*>& RenderSystem::ListOf<Camera>()
{
    return m_cameras;
}
template <> inline std::vector<Light*>& RenderSystem::ListOf<Light>()
{
    return m_lights;
}
template <> inline std::vector<RenderSettings*>& RenderSystem::ListOf<RenderSettings>()
{
    return m_settings;
}

template <> inline std::vector<HandIK*>& RenderSystem::ListOf<HandIK>()
{
    return m_hands;
}

template <> inline std::vector<PoseSmoothing*>& RenderSystem::ListOf<PoseSmoothing>()
{
    return m_smoothings;
}

} // namespace Platform
