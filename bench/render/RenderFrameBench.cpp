// One rendered frame of a mowing field: tiles as the game builds them (a root
// with a standing and a cut view), four mowers, the ground and a HUD canvas,
// drawn at 720 x 1280 through the offscreen GL context (Mesa llvmpipe here).
// The draw-call count must not change with the number of tiles. It draws the
// game's meshes and materials, so it links the game for their registration.
#include "game/LookComponents.h"
#include "game/look/GameMaterials.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/Screen.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/Light.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/render/components/TextMesh.h"
#include "platform/render/gpu/GlApi.h"
#include "platform/render/gpu/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "platform/window/Window.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

using namespace Platform;

namespace
{

// The canvas's reference resolution in BuildMowersAndScene repeats this size as plain numbers;
// change them together.
constexpr int WIDTH = 720;
constexpr int HEIGHT = 1280;

// Members are destroyed in reverse order, so the renderer goes before the window it was created
// after.
struct Device
{
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

Device& SharedDevice()
{
    static Device device = []
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The field is drawn with the game's own meshes and materials, registered before the shaders are
        // built.
        Pellora::RegisterLookComponents();
        Device d;
        WindowConfig config;
        config.width = WIDTH;
        config.height = HEIGHT;
        config.hidden = true;
        config.vsync = false;
        std::string error;
        d.window = Window::Open(config, &error);
        if (d.window)
            d.renderer = Renderer::Create(&error);
        return d;
    }();
    return device;
}

// Hangs a new object with one mesh under `parent`; `local` and `scale` are relative to that
// parent. Returns the renderer so that BuildField can reach the object and switch it on or off.
MeshRenderer& AddMesh(GameObject& parent, const char* name, const char* mesh, Rgba color, MaterialKind kind,
                      Vec3 local = {}, Vec3 scale = Vec3::One())
{
    GameObject& o = GameObject::Create(name);
    o.GetTransform().SetParent(&parent.GetTransform());
    o.GetTransform().SetLocalPosition(local);
    o.GetTransform().SetLocalScale(scale);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.SetMesh(mesh);
    r.SetColor(color);
    r.SetMaterial(kind);
    return r;
}

// A square field of `tiles` tiles, one in eleven a flower, a fifth of them cut.
void BuildField(int tiles)
{
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(tiles))));
    const float half = static_cast<float>(side) * 0.5f;
    int made = 0;
    for (int z = 0; z < side && made < tiles; ++z)
        for (int x = 0; x < side && made < tiles; ++x, ++made)
        {
            GameObject& tile = GameObject::Create("Tile");
            tile.GetTransform().SetPosition({static_cast<float>(x) - half, 0, static_cast<float>(z) - half});
            tile.GetTransform().SetRotation(Quat::Euler(0, static_cast<float>((x * 37 + z * 91) % 360), 0));
            bool flower = (x * 7 + z * 3) % 11 == 0;
            bool cut = (x * 5 + z * 13) % 5 == 0;
            MeshRenderer& standing = AddMesh(tile, "Normal", flower ? "Flower" : "Grass", Rgba::White(),
                                             Pellora::GameMaterials::Grass());
            MeshRenderer& mown = AddMesh(tile, "Broken", "Plane", {0.6f, 0.7f, 0.36f, 1},
                                         Pellora::GameMaterials::Mown(), {0, 0.02f, 0});
            standing.GetGameObject().SetActive(!cut);
            mown.GetGameObject().SetActive(cut);
        }
}

// Places everything but the tiles. `fieldDepth` is the field's extent along z, which the callers
// take as the square root of the tile count.
void BuildMowersAndScene(float fieldDepth)
{
    GameObject& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    // Tied to the near edge of the field, so the camera keeps its distance from that edge and from
    // the mowers at any size. A depth of 200 puts the edge at -100, the camera at -111 and the
    // mowers at -98.
    camera.GetTransform().SetPosition({0, 16, -fieldDepth * 0.5f - 11});
    camera.GetTransform().SetRotation(Quat::Euler(50, 0, 0));
    camera.AddComponent<Camera>().SetFieldOfView(50);
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetRotation(Quat::Euler(50, -30, 0));
    sun.AddComponent<Light>();
    GameObject& ground = GameObject::Create("Ground");
    AddMesh(ground, "Plane", "Plane", {0.42f, 0.62f, 0.3f, 1}, MaterialKind::Lit, {}, {120, 1, 120});
    const Rgba colors[4] = {
        {0.95f, 0.35f, 0.25f, 1}, {0.25f, 0.45f, 0.95f, 1}, {0.95f, 0.8f, 0.2f, 1}, {0.6f, 0.3f, 0.9f, 1}};
    for (int i = 0; i < 4; ++i)
    {
        GameObject& mower = GameObject::Create("Mower");
        // The four stand side by side at x = -6, -2, 2 and 6, two units inside the near edge.
        mower.GetTransform().SetPosition({-6.0f + 4.0f * static_cast<float>(i), 0, -fieldDepth * 0.5f + 2});
        AddMesh(mower, "Body", "MowerBody", colors[i], MaterialKind::Lit);
        AddMesh(mower, "Wheel", "Wheel", Rgba::White(), MaterialKind::Lit, {0, 0.25f, -0.45f},
                {1, 0.5f, 0.5f});
        AddMesh(mower, "Driver", "Driver", colors[i], MaterialKind::Lit, {0, 0.55f, -0.35f});
        AddMesh(mower, "Shadow", "BlobShadow", {0, 0, 0, 0.35f}, MaterialKind::Transparent, {0, 0.02f, 0},
                {1.6f, 1, 2});
        GameObject& label = GameObject::Create("Score");
        label.GetTransform().SetParent(&mower.GetTransform());
        label.GetTransform().SetLocalPosition({0, 2, 0});
        // Sets the world rotation after parenting, so the label is aligned with the camera; the
        // camera must have its own rotation by then.
        label.GetTransform().SetRotation(camera.GetTransform().Rotation());
        label.AddComponent<TextMesh>().SetText(std::to_string(12 * i));
    }
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<UI::Canvas>();
    auto& scaler = canvas.AddComponent<UI::CanvasScaler>();
    scaler.SetUiScaleMode(UI::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({720, 1280});
    GameObject& count = GameObject::Create("Countdown");
    count.GetTransform().SetParent(&canvas.GetTransform());
    count.AddComponent<UI::RectTransform>().SetSizeDelta({400, 200});
    UI::Text& text = count.AddComponent<UI::Text>();
    text.SetText("3");
    text.SetFontSize(160);
    GameObject& stick = GameObject::Create("Joystick");
    stick.GetTransform().SetParent(&canvas.GetTransform());
    stick.AddComponent<UI::RectTransform>().SetSizeDelta({240, 240});
    stick.AddComponent<UI::Image>().SetSprite("Builtin/Circle");
}

// Times whole frames, drawing included. The benchmark library may call this several times while it
// settles on an iteration count, so the engine and scene are built anew on each call while the
// window and renderer are reused.
void RenderFrame(benchmark::State& state)
{
    Device& device = SharedDevice();
    if (!device.renderer)
    {
        state.SkipWithError("no GL ES 3.0 context here");
        return;
    }
    // Log lines written to the terminal would otherwise add to the measured time.
    Log::SetEchoToStderr(false);
    Application::SetHeadless(false);
    Engine engine;
    RegisterRenderComponents();
    UI::RegisterUiComponents();
    Screen::SetSize(WIDTH, HEIGHT);
    RenderSystem& render = engine.GetSystem<RenderSystem>();
    // The engine only borrows the renderer; the shared device goes on owning it.
    render.AttachRenderer(device.renderer.get());
    render.SetViewport(WIDTH, HEIGHT);
    const int tiles = static_cast<int>(state.range(0));
    BuildField(tiles);
    BuildMowersAndScene(std::sqrt(static_cast<float>(tiles)));
    // Warm up: meshes upload, glyphs enter the atlas, transforms are read once.
    for (int i = 0; i < 3; ++i)
    {
        engine.RunFrame(1.0f / 60.0f);
        render.FinishFrame();
    }
    // Completes the warm-up's GL work so that none of it falls into the first timed frame.
    glFinish();
    for (auto _ : state)
    {
        // Resetting in each frame makes the counters read after the loop describe the last frame,
        // not a sum that grows with the iteration count.
        RenderStats::Reset();
        engine.RunFrame(1.0f / 60.0f);
        render.FinishFrame();
        // Wait for the GPU (the software rasteriser) so the time is the frame's, not the queue's.
        glFinish();
    }
    state.counters["tiles"] = tiles;
    // Compare this and `draw_calls` between the tile counts: they should stay level while the
    // tiles increase.
    state.counters["mesh_draw_calls"] = render.LastMeshDrawCalls();
    state.counters["draw_calls"] = RenderStats::Instance().drawCalls;
    state.counters["instances_drawn"] = RenderStats::Instance().instances;
    state.counters["culled"] = RenderStats::Instance().culled;
    // The renderer outlives this engine, so it is detached before the engine is destroyed at the
    // end of the function.
    render.AttachRenderer(nullptr);
    Log::SetEchoToStderr(true);
}

// Gathering alone, without the GPU: what the frame loop spends on idle tiles.
void GatherOnly(benchmark::State& state)
{
    Log::SetEchoToStderr(false);
    Engine engine;
    RegisterRenderComponents();
    const int tiles = static_cast<int>(state.range(0));
    BuildField(tiles);
    Device& device = SharedDevice();
    if (!device.renderer)
    {
        state.SkipWithError("no GL ES 3.0 context here");
        return;
    }
    RenderSystem& render = engine.GetSystem<RenderSystem>();
    // With no tiles the depth is 0, which still gives a valid scene: the camera stands at z = -11
    // and the mowers at z = 2.
    BuildMowersAndScene(std::sqrt(static_cast<float>(tiles)));
    render.AttachRenderer(device.renderer.get());
    // A 1 x 1 viewport: the GPU has next to nothing to rasterise.
    render.SetViewport(1, 1);
    // One untimed frame takes the first-use work out of the measurement.
    engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state)
    {
        engine.RunFrame(1.0f / 60.0f);
        // Keeps GL work from piling up across iterations and being charged to a later one.
        glFinish();
    }
    state.counters["tiles"] = tiles;
    render.AttachRenderer(nullptr);
    Log::SetEchoToStderr(true);
}

} // namespace

// The smallest and the largest level pattern (about 580 and 2,300 tiles) and the 40,000-tile stress field;
// gathering alone also for an empty field, the fixed cost of a frame.
BENCHMARK(RenderFrame)->Arg(580)->Arg(2300)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime();
// Subtract the result for 0 tiles from the others to get the cost of the tiles themselves. Wall
// time is used because the software rasteriser can work on other threads, which the calling
// thread's CPU time would miss.
BENCHMARK(GatherOnly)->Arg(0)->Arg(580)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime();
