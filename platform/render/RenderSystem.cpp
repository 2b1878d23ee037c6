/*
 * Turns the scene's components into a picture. Components sit in per-type lists; Render first
 * advances smoothed poses, hands and particles, then draws the active cameras in depth order, each
 * gathering meshes into a shared queue before world texts follow. Mesh placements are kept between
 * frames and recomputed when a transform reports a change or a smoothing offset applies. Render
 * also opens the GL and GUI passes, so it must run before the callbacks that use them; FinishFrame
 * comes last and runs the overlays on top.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/time/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Font.h"
#include "platform/render/GL.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextureCache.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/HandIK.h"
#include "platform/render/components/Light.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/render/components/ParticleBurst.h"
#include "platform/render/components/PoseSmoothing.h"
#include "platform/render/components/RenderSettings.h"
#include "platform/render/components/TextMesh.h"
#include "platform/render/gpu/GlApi.h"
#include "platform/render/gpu/ImGuiLayer.h"
#include "platform/render/gpu/Renderer.h"
#include "platform/render/gpu/SpriteBatch.h"
#include "platform/render/gpu/UiRenderer.h"
#include "platform/render/meshes/MeshLibrary.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

// Registers the two standing overlays. The gap between orders 0 and 100 leaves room for passes
// that go over the UI but under the OnGUI widgets.
RenderSystem::RenderSystem()
{
    AddOverlay(0, "ui", &UiRenderer::Draw);
    // The GUI of the OnGUI callbacks goes over everything.
    AddOverlay(100, "gui",
               [](Renderer& renderer, int, int)
               {
                   if (ImGuiLayer* gui = renderer.Gui())
                       gui->Render();
               });
}

RenderSystem::~RenderSystem()
{
    // Components that outlive the system (never, in the engine's order) must not reach back.
    for (MeshEntry& e : m_meshRenderers)
        e.renderer->m_renderIndex = -1;
    for (TextMesh* t : m_textMeshes)
        t->m_renderIndex = -1;
    for (ParticleBurst* b : m_bursts)
        b->m_renderIndex = -1;
    for (Camera* c : m_cameras)
        c->m_renderIndex = -1;
    for (Light* l : m_lights)
        l->m_renderIndex = -1;
    for (RenderSettings* s : m_settings)
        s->m_renderIndex = -1;
    for (HandIK* h : m_hands)
        h->m_renderIndex = -1;
    for (PoseSmoothing* s : m_smoothings)
        s->m_renderIndex = -1;
}

// The index is the list's size before the push, so it names the slot about to be filled. The
// object and transform pointers are kept beside the renderer so that GatherMeshes can test them
// without going through the component.
void RenderSystem::Join(MeshRenderer& renderer)
{
    RenderSystem& system = Engine::Current().GetSystem<RenderSystem>();
    renderer.m_renderIndex = static_cast<int>(system.m_meshRenderers.size());
    system.m_meshRenderers.push_back({&renderer, &renderer.GetGameObject(), &renderer.GetTransform()});
}

// Removes in constant time by moving the last entry into the gap. With five entries, removing
// index 1 moves entry 4 there and sets its index to 1. The list's order therefore changes, and
// nothing may rely on it. An index of -1 means the renderer never joined or has already left.
void RenderSystem::Leave(MeshRenderer& renderer)
{
    if (renderer.m_renderIndex < 0 || !Engine::Exists())
        return;
    if (RenderSystem* system = Engine::Current().FindSystem<RenderSystem>())
    {
        auto& list = system->m_meshRenderers;
        auto index = static_cast<size_t>(renderer.m_renderIndex);
        list[index] = list.back();
        list[index].renderer->m_renderIndex = static_cast<int>(index);
        list.pop_back();
    }
    // Must come after the swap: when the renderer is itself the last entry, the swap has just
    // written its old index back.
    renderer.m_renderIndex = -1;
}

// Keeps the pointer as given, so the renderer must outlive its use here. With null, Render still
// advances poses and particles but draws nothing.
void RenderSystem::AttachRenderer(Renderer* renderer)
{
    m_renderer = renderer;
}

// A width or height of 0 or less turns drawing off in both Render and FinishFrame, which also
// keeps the aspect ratio in DrawCamera from dividing by zero.
void RenderSystem::SetViewport(int width, int height)
{
    m_width = width;
    m_height = height;
}

// A name is unique: adding one that exists replaces the old pass. The stable sort keeps passes of
// equal order in the order they were added, so a replaced pass moves behind its equals.
void RenderSystem::AddOverlay(int order, std::string name, OverlayPass pass)
{
    RemoveOverlay(name);
    m_overlays.push_back({order, std::move(name), std::move(pass)});
    std::stable_sort(m_overlays.begin(), m_overlays.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
}

void RenderSystem::RemoveOverlay(const std::string& name)
{
    std::erase_if(m_overlays, [&](const Overlay& o) { return o.name == name; });
}

// Runs the overlays from lowest to highest order. Since the loop walks a copy, a pass removed by
// an earlier one still runs this frame, and a pass added meanwhile waits for the next.
void RenderSystem::FinishFrame()
{
    if (!m_renderer || m_width <= 0 || m_height <= 0)
        return;
    // Copies: a pass may add or remove overlays (a GUI that opens a panel).
    std::vector<Overlay> passes = m_overlays;
    for (const Overlay& o : passes)
        o.pass(*m_renderer, m_width, m_height);
}

// An active camera tagged MainCamera wins; otherwise the first active one in the list is returned,
// or null if there is none.
Camera* RenderSystem::MainCamera() const
{
    Camera* first = nullptr;
    for (Camera* c : m_cameras)
    {
        if (!c->IsActiveAndEnabled())
            continue;
        if (c->CompareTag("MainCamera"))
            return c;
        if (!first)
            first = c;
    }
    return first;
}

void RenderSystem::Emit(const BurstSettings& settings, Vec3 origin)
{
    m_particles.Emit(settings, origin, m_burstSeed);
    // The seed moves on after each emission, so two bursts with the same settings and origin do
    // not get the same seed, while the sequence as a whole is repeatable from its starting value.
    m_burstSeed = m_burstSeed * 747796405u + 2891336453u;
}

// Particles are held by this system and not by scene objects, so they would otherwise stay on
// screen after their scene. Whichever scene unloads, all of them go.
void RenderSystem::SceneUnloading(int)
{
    m_particles.Clear();
}

// Plays a burst when its component turns active, and again at each repeat interval. The first
// active frame only restarts the clock; its delta time is not counted.
void RenderSystem::StartEffects(float deltaTime)
{
    // Play can destroy nothing, but it may be reached while the list grows (an
    // effect made by another's Play): walk by index.
    for (size_t i = 0; i < m_bursts.size(); ++i)
    {
        // The reference is to the component and not to the list's slot, so it stays valid if Play
        // makes the list grow.
        ParticleBurst& b = *m_bursts[i];
        bool active = b.IsActiveAndEnabled();
        if (active && !b.m_wasActive)
        {
            b.m_sinceLastBurst = 0.0f;
            if (b.m_playOnEnable)
                b.Play();
        }
        else if (active && b.m_repeatInterval > 0.0f)
        {
            // The remainder carries over, so repeats keep their rhythm at any frame rate.
            b.m_sinceLastBurst += deltaTime;
            if (b.m_sinceLastBurst >= b.m_repeatInterval)
            {
                // With an interval of 0.5 and frames of 0.3, the clock reads 0.3, then 0.6: it
                // plays and keeps 0.1. At most one repeat plays per frame, so after a long frame
                // the remaining ones follow over the next frames.
                b.m_sinceLastBurst -= b.m_repeatInterval;
                b.Play();
            }
        }
        // Remembered for inactive bursts too, so switching one off and on again counts as a fresh
        // start.
        b.m_wasActive = active;
    }
}

void RenderSystem::PlaceHands()
{
    // After the animator's IK pass (its goals are this frame's), before drawing.
    for (HandIK* hand : m_hands)
        if (hand->IsActiveAndEnabled())
            hand->Apply();
}

// A linear search that treats a disabled smoothing as absent. PlaceSmoothed calls it for each
// child it meets, so its cost grows with the number of smoothings.
PoseSmoothing* RenderSystem::SmoothingOn(const GameObject& object) const
{
    for (PoseSmoothing* s : m_smoothings)
        if (&s->GetGameObject() == &object && s->IsActiveAndEnabled())
            return s;
    return nullptr;
}

// Takes the pose samples at the fixed rate; Render calls Refresh on the same components once per
// drawn frame.
void RenderSystem::FixedStep(float)
{
    if (!Application::UpdatesVisuals())
        return; // nothing is drawn: the poses would never be read
    for (PoseSmoothing* s : m_smoothings)
        if (s->IsActiveAndEnabled())
            s->Sample();
}

// Builds one frame up to the point where the OnPostRender and OnGUI callbacks can draw. Poses,
// hands and effects advance before the size check, so they keep running while no renderer is
// attached or the window has no area.
void RenderSystem::Render()
{
    if (!Application::UpdatesVisuals())
        return; // nothing will be drawn, and hands and particles only feed the picture
    float dt = Time::DeltaTime();
    // Every frame, drawn or not: an eased turn must not wait for someone to look.
    for (PoseSmoothing* s : m_smoothings)
        if (s->IsActiveAndEnabled())
            s->Refresh();
    PlaceHands();
    StartEffects(dt);
    m_particles.Update(dt);
    if (!m_renderer || m_width <= 0 || m_height <= 0)
    {
        // The rectangles are added anew for each frame, so without this the list would keep
        // growing while nothing is drawn.
        m_textKeepOuts.clear();
        return;
    }

    m_lastMeshDrawCalls = 0;
    // Worked out once, so all cameras of the frame share the same light and fog.
    RenderLighting lighting = SceneLighting();
    std::vector<Camera*> cameras;
    for (Camera* c : m_cameras)
        if (c->IsActiveAndEnabled())
            cameras.push_back(c);
    // Lower depths are drawn first and higher ones over them; cameras of equal depth keep their
    // list order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    // Used when no camera is active, so GL drawing then falls back to 0..1 on both screen axes.
    Mat4 lastViewProjection = Mat4::Ortho(0, 1, 0, 1, -1, 1);
    if (cameras.empty())
    {
        // Nothing to show but the UI: clear to a neutral colour so last frame's picture does not linger.
        glViewport(0, 0, m_width, m_height);
        glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
        // glClear leaves the depth buffer alone while depth writes are masked, and an earlier pass
        // may have left them off.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* c : cameras)
        lastViewProjection = DrawCamera(*c, lighting);
    // Cleared only after the last camera, because each camera's world texts are tested against the
    // same rectangles.
    m_textKeepOuts.clear();

    // What runs next in the frame: OnPostRender (GL calls) and OnGUI (GUI calls).
    GL::StartFrame(lastViewProjection);
    if (ImGuiLayer* gui = m_renderer->Gui())
    {
        InputSystem* input = Engine::Current().FindSystem<InputSystem>();
        // Without an input system the GUI gets an empty input frame, so it still draws.
        gui->NewFrame(m_width, m_height, Time::UnscaledDeltaTime(), input ? input->Frame() : InputFrame{});
    }
}

// The first active light and the first active settings component win and further ones are ignored.
// Where none is active, the defaults of RenderLighting stand.
RenderLighting RenderSystem::SceneLighting() const
{
    RenderLighting lighting;
    for (Light* l : m_lights)
        if (l->IsActiveAndEnabled())
        {
            lighting.direction = l->GetTransform().Forward();
            lighting.color = l->Color();
            lighting.intensity = l->Intensity();
            break;
        }
    for (RenderSettings* s : m_settings)
        if (s->IsActiveAndEnabled())
        {
            lighting.ambientSky = s->AmbientSky();
            lighting.ambientGround = s->AmbientGround();
            lighting.fog = s->Fog();
            lighting.fogColor = s->FogColor();
            lighting.fogStart = s->FogStart();
            lighting.fogEnd = s->FogEnd();
            break;
        }
    return lighting;
}

namespace
{
/// An instance's placement and world bounding sphere, from its model matrix.
void Place(const Mat4& m, const MeshData& data, MeshRenderer::Placement& p)
{
    // Three rows are enough: the fourth row of a placement matrix is 0, 0, 0, 1.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            p.rows[r][c] = m.At(r, c);
    p.boundsCenter = m.MultiplyPoint(data.boundsCenter);
    // The squared lengths of the matrix's first three columns, which are the squared scales along
    // the object's axes. The largest one sizes the sphere: scales 1, 3 and 2 give 1, 9 and 4, so a
    // radius of 0.5 becomes 1.5. Taking the root after the maximum needs one square root instead
    // of three.
    float sx = m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2];
    float sy = m.m[4] * m.m[4] + m.m[5] * m.m[5] + m.m[6] * m.m[6];
    float sz = m.m[8] * m.m[8] + m.m[9] * m.m[9] + m.m[10] * m.m[10];
    p.boundsRadius = data.boundsRadius * std::sqrt(std::max({sx, sy, sz}));
}

/// Queues one instance: its kept placement in a colour.
void AddInstance(RenderQueue& queue, int mesh, MaterialKind kind, const MeshRenderer::Placement& p, Rgba c)
{
    InstanceData instance;
    std::copy(std::begin(p.rows[0]), std::end(p.rows[0]), instance.row0);
    std::copy(std::begin(p.rows[1]), std::end(p.rows[1]), instance.row1);
    std::copy(std::begin(p.rows[2]), std::end(p.rows[2]), instance.row2);
    // The colour is read when the instance is queued and is not part of the kept placement, so
    // recolouring a renderer needs no new matrix work.
    instance.color[0] = c.r;
    instance.color[1] = c.g;
    instance.color[2] = c.b;
    instance.color[3] = c.a;
    queue.Add(mesh, kind, instance, p.boundsCenter, p.boundsRadius);
}
} // namespace

// Places the renderer's own mesh and then its parts. A part's position and scale are relative to
// the renderer, hence the multiplication on the right of the model matrix. Parts whose mesh is
// unknown are left unplaced, and GatherMeshes does not queue those with a negative id.
void RenderSystem::PlaceRenderer(MeshRenderer& r, int mesh, const Mat4& model)
{
    const MeshLibrary& library = MeshLibrary::Instance();
    Place(model, library.Get(mesh), r.m_placement);
    for (MeshRenderer::Part& p : r.m_parts)
        if (int partMesh = r.PartMeshId(p); partMesh >= 0)
            Place(model * Mat4::TRS(p.position, Quat::Identity(), p.scale), library.Get(partMesh),
                  p.placement);
}

// Places whatever hangs under an offset smoothing at its drawn pose instead of its simulated one.
// It walks each subtree with an explicit stack, m_walk, which is reused between calls. It must run
// before the main loop of GatherMeshes, which recognises these renderers by the frame number
// stamped on them.
void RenderSystem::PlaceSmoothed(uint64_t frame)
{
    for (PoseSmoothing* s : m_smoothings)
    {
        // A smoothing with no offset at the moment needs nothing special; its renderers take the
        // ordinary cached path.
        if (!s->IsActiveAndEnabled() || !s->IsOffset())
            continue;
        const Mat4& offset = s->DrawnOffset();
        m_walk.assign(1, &s->GetTransform());
        while (!m_walk.empty())
        {
            Transform* t = m_walk.back();
            m_walk.pop_back();
            const GameObject& o = t->GetGameObject();
            // Skips the children as well, since nothing below an inactive object is active in the
            // hierarchy.
            if (!o.ActiveInHierarchy())
                continue;
            bool placed = false;
            for (MeshRenderer* r : o.GetComponents<MeshRenderer>())
            {
                int mesh = r->MeshId();
                if (!r->Enabled() || mesh < 0)
                    continue;
                // The offset stands on the left, so it moves the object's finished world matrix,
                // and one offset serves the whole subtree.
                PlaceRenderer(*r, mesh, offset * t->LocalToWorldMatrix());
                // The kept placement is the drawn one now: the first frame that draws it
                // unmoved works it out again.
                r->m_cacheValid = false;
                r->m_smoothedFrame = frame;
                placed = true;
            }
            // GatherMeshes passes over stamped renderers without noting their transforms, so the
            // change must be noted here for the flag to be cleared at the end.
            if (placed && t->HasChanged())
                m_readTransforms.push_back(t);
            for (Transform* child : t->Children())
                // A smoothing further down carries its own subtree.
                if (!SmoothingOn(child->GetGameObject()))
                    m_walk.push_back(child);
        }
    }
}

// Queues an instance for each visible renderer and its parts, recomputing a placement only where
// the transform changed or the cache is invalid. It runs once per camera; since the first run
// clears the change flags, later cameras mostly reuse the kept placements.
void RenderSystem::GatherMeshes(RenderQueue& queue)
{
    m_readTransforms.clear();
    const uint64_t frame = Time::FrameCount();
    if (!m_smoothings.empty())
        PlaceSmoothed(frame);
    // 40,000 tiles are 80,000 renderers spread over the heap: fetch a few entries
    // ahead, so the activity and change tests do not each wait on memory.
    constexpr size_t AHEAD = 16;
    const size_t count = m_meshRenderers.size();
    for (size_t i = 0; i < count; ++i)
    {
        // The last 16 entries have nothing that far ahead: with 40 entries, only indices 0 to 23
        // prefetch.
        if (i + AHEAD < count)
        {
            const MeshEntry& next = m_meshRenderers[i + AHEAD];
            __builtin_prefetch(next.renderer);
            __builtin_prefetch(next.object);
            __builtin_prefetch(next.transform);
        }
        const MeshEntry& entry = m_meshRenderers[i];
        MeshRenderer* r = entry.renderer;
        if (!r->Enabled() || !entry.object->ActiveInHierarchy())
            continue;
        int mesh = r->MeshId();
        if (mesh < 0)
            continue;
        Transform& t = *entry.transform;
        bool changed = t.HasChanged();
        // One placed at its drawn pose above keeps that placement this frame.
        if (r->m_smoothedFrame != frame && (changed || !r->m_cacheValid))
        {
            PlaceRenderer(*r, mesh, t.LocalToWorldMatrix());
            r->m_cacheValid = true;
            if (changed)
                m_readTransforms.push_back(&t);
        }
        AddInstance(queue, mesh, r->m_material, r->m_placement, r->m_color);
        for (const MeshRenderer::Part& p : r->m_parts)
            if (p.meshId >= 0)
                AddInstance(queue, p.meshId, p.material, p.placement, p.color);
    }
    // Cleared only after the whole pass, so two renderers on one object both see the change.
    for (Transform* t : m_readTransforms)
        t->ClearChanged();
}

// Draws one camera's view: meshes and particles through the queue, then world texts. It returns
// the combined matrix, which Render hands to GL for the drawing that follows. Position and
// rotation are the drawn ones, so a camera on a smoothed object moves in step with the meshes
// around it.
Mat4 RenderSystem::DrawCamera(Camera& camera, const RenderLighting& lighting)
{
    RenderCamera view;
    const Transform& t = camera.GetTransform();
    view.position = PoseSmoothing::DrawnPositionOf(t);
    view.view = Mat4::View(view.position, PoseSmoothing::DrawnRotationOf(t));
    // Both sizes are converted before dividing; in whole numbers 1920 / 1080 would give 1.
    view.projection = camera.ProjectionMatrix(static_cast<float>(m_width) / static_cast<float>(m_height));
    view.clearColor = camera.BackgroundColor();
    // SolidColor clears colour and depth, Nothing clears neither, and any other setting clears
    // depth alone, which keeps the earlier cameras' picture as a background.
    view.clearColorBuffer = camera.ClearFlags() == CameraClear::SolidColor;
    view.clearDepth = camera.ClearFlags() != CameraClear::Nothing;
    Mat4 viewProjection = view.projection * view.view;

    m_queue.Clear();
    // The queue is shared between cameras, so it is emptied and given this camera's matrix before
    // any bounding sphere is added.
    m_queue.SetCullMatrix(viewProjection);
    GatherMeshes(m_queue);
    m_particles.AppendTo(m_queue);
    m_renderer->Scene().Draw(view, lighting, m_queue, m_width, m_height, Time::UnscaledTime());
    m_lastMeshDrawCalls += m_renderer->Scene().LastDrawCalls();
    DrawWorldTexts(viewProjection);
    return viewProjection;
}

// The rectangle is in pixels from the bottom-left corner, the same space as ScreenBounds. It lasts
// until the next Render, so a panel must report itself again each frame. Without an engine the
// call does nothing.
void RenderSystem::KeepWorldTextsOut(RectF screenRect)
{
    if (Engine::Exists())
        Engine::Current().GetSystem<RenderSystem>().m_textKeepOuts.push_back(screenRect);
}

float RenderSystem::ShareOutsideKeepOuts(const RectF& screen) const
{
    // A text fades over the last few pixels before it would touch a panel.
    constexpr float FADE_PIXELS = 24.0f;
    float share = 1.0f;
    for (const RectF& k : m_textKeepOuts)
    {
        // The empty distance between the two rectangles along one axis, or 0 where they overlap on
        // that axis.
        const float gapX = std::max({k.x - screen.XMax(), screen.x - k.XMax(), 0.0f});
        const float gapY = std::max({k.y - screen.YMax(), screen.y - k.YMax(), 0.0f});
        // The larger gap decides, because being apart on one axis is enough not to touch. Gaps of
        // 6 and 18 pixels give 18 / 24 = 0.75; an overlap gives 0, and 24 pixels or more give 1.
        // The nearest panel sets the final share.
        share = std::min(share, std::clamp(std::max(gapX, gapY) / FADE_PIXELS, 0.0f, 1.0f));
    }
    return share;
}

namespace
{
/// The text's block in its own plane (y down), for an empty box at the origin as the layout places it.
RectF TextBlock(Font& font, const std::string& text, const TextStyle& style)
{
    float width = 0.0f, height = 0.0f;
    TextLayout::Measure(font, text, style.size, style.lineSpacing, width, height);
    const int anchor = static_cast<int>(style.anchor);
    const float shares[3] = {0.0f, 0.5f, 1.0f};
    // The anchor's column and row pick how much of the size lies before the origin. A text 4 wide
    // and 1 high with anchor 5 (column 2, row 1) gives x -4 and y -0.5.
    return {-width * shares[anchor % 3], -height * shares[anchor / 3], width, height};
}

/// The screen rectangle (pixels, origin bottom-left) that a rectangle of a text's plane covers.
RectF ScreenBounds(const RectF& r, const Mat4& model, const Mat4& viewProjection, int width, int height)
{
    const Mat4 m = viewProjection * model;
    // Inverted limits, so the first corner replaces all four.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // The block counts y downwards while the model's plane has y up, hence the negated values.
    for (Vec3 corner :
         {Vec3{r.x, -r.y, 0}, Vec3{r.XMax(), -r.y, 0}, Vec3{r.x, -r.YMax(), 0}, Vec3{r.XMax(), -r.YMax(), 0}})
    {
        // The z term is left out because the corners lie in the plane z = 0. The test has to come
        // before the projection, which divides by w.
        const float w = m.At(3, 0) * corner.x + m.At(3, 1) * corner.y + m.At(3, 3);
        if (w <= 1e-6f)
            return {}; // behind the camera: nothing to keep out
        const Vec3 p = m.MultiplyPoint(corner);
        // Maps -1..1 to pixels: 0.5 on a screen 1000 wide lands at 750.
        const float sx = (p.x * 0.5f + 0.5f) * static_cast<float>(width);
        const float sy = (p.y * 0.5f + 0.5f) * static_cast<float>(height);
        x0 = std::min(x0, sx);
        y0 = std::min(y0, sy);
        x1 = std::max(x1, sx);
        y1 = std::max(y1, sy);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

// Draws the texts in two batches, ordinary ones first and always-on-top ones second, so the latter
// end up over the former. Nothing is drawn without a default font.
void RenderSystem::DrawWorldTexts(const Mat4& viewProjection)
{
    Font* font = Font::Default();
    if (!font || m_textMeshes.empty())
        return;
    SpriteBatch& batch = m_renderer->Sprites();
    Texture* plate = TextureCache::Instance().Get("Builtin/RoundedRect");
    for (bool onTop : {false, true})
    {
        batch.Begin(viewProjection, m_width, m_height, !onTop);
        for (TextMesh* text : m_textMeshes)
        {
            if (text->m_alwaysOnTop != onTop || text->m_text.empty() || !text->IsActiveAndEnabled())
                continue;
            const Transform& t = text->GetTransform();
            TextStyle style;
            style.size = text->m_size;
            style.anchor = text->m_anchor;
            style.lineSpacing = text->m_lineSpacing;
            Mat4 model = Mat4::TRS(PoseSmoothing::DrawnPositionOf(t), PoseSmoothing::DrawnRotationOf(t),
                                   t.LossyScale());
            RectF block = TextBlock(*font, text->m_text, style);
            const bool hasPlate = text->m_plateColor.a > 0.0f;
            if (hasPlate)
            {
                // The margin is a multiple of the text size, so a plate keeps its proportions when
                // the text is resized. A margin of 0.5 by 0.25 at size 2 adds 1 and 0.5 on each
                // side, and a 4 by 1 block becomes 6 by 2.
                const Vec2 margin = text->m_plateMargin * style.size;
                block = {block.x - margin.x, block.y - margin.y, block.width + 2.0f * margin.x,
                         block.height + 2.0f * margin.y};
            }
            // Measured after the plate's margin is added, so the plate fades before it touches a
            // panel and not only the letters. Without rectangles to avoid, the projection is
            // skipped.
            const float shown =
                m_textKeepOuts.empty()
                    ? 1.0f
                    : ShareOutsideKeepOuts(ScreenBounds(block, model, viewProjection, m_width, m_height));
            if (shown <= 0.0f)
                continue;
            // The plate goes into the batch before its text, so the letters lie on top of it.
            if (hasPlate)
            {
                const Vec3 corners[4] = {model.MultiplyPoint({block.x, -block.y, 0}),
                                         model.MultiplyPoint({block.XMax(), -block.y, 0}),
                                         model.MultiplyPoint({block.XMax(), -block.YMax(), 0}),
                                         model.MultiplyPoint({block.x, -block.YMax(), 0})};
                Rgba c = text->m_plateColor;
                c.a *= shown;
                batch.DrawQuad(corners, c, plate);
            }
            // A copy, so the fade never alters the component's own colour.
            Rgba color = text->m_color;
            color.a *= shown;
            batch.DrawWorldText(*font, text->m_text, style, model, color, text->m_outline);
        }
        batch.End();
    }
}

} // namespace Platform
