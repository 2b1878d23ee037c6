#include "platform/window/WindowApp.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/QuitSignals.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/SdlInput.h"
#include "platform/window/UiPointerRouter.h"
#include "platform/window/Window.h"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <thread>

// [SECTION] Device facts: language, orientation, safe area
// [SECTION] The windowed frame loop

namespace Platform
{

namespace
{

// [SECTION] Device facts: language, orientation, safe area
SystemLanguage DeviceLanguage()
{
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales)
        return Application::Language();
    std::string language = locales[0].language ? locales[0].language : "";
    SDL_free(locales);
    if (language == "ja")
        return SystemLanguage::Japanese;
    if (language == "en")
        return SystemLanguage::English;
    if (language == "fr")
        return SystemLanguage::French;
    if (language == "de")
        return SystemLanguage::German;
    if (language == "es")
        return SystemLanguage::Spanish;
    if (language == "zh")
        return SystemLanguage::Chinese;
    if (language == "ko")
        return SystemLanguage::Korean;
    return SystemLanguage::Unknown;
}

DeviceOrientation OrientationOf(SDL_Window* window, int width, int height)
{
    int display = SDL_GetWindowDisplayIndex(window);
    switch (SDL_GetDisplayOrientation(display < 0 ? 0 : display))
    {
    case SDL_ORIENTATION_PORTRAIT:
        return DeviceOrientation::Portrait;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
        return DeviceOrientation::PortraitUpsideDown;
    case SDL_ORIENTATION_LANDSCAPE:
        return DeviceOrientation::LandscapeLeft;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
        return DeviceOrientation::LandscapeRight;
    default:
        // Desktops report no orientation: the window's shape stands in for it.
        return height >= width ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
    }
}

struct ScreenFacts
{
    int width = 0;
    int height = 0;
};

void UpdateScreen(Window& window, const LaunchOptions& options, ScreenFacts& facts, RenderSystem& render)
{
    int w = window.DrawableWidth(), h = window.DrawableHeight();
    if (w == facts.width && h == facts.height)
        return;
    facts.width = w;
    facts.height = h;
    Screen::SetSize(w, h);
    Screen::SetPixelRatio(window.PixelRatio());
    int dw = 0, dh = 0;
    window.DisplaySize(dw, dh);
    Screen::SetCurrentResolution(dw, dh);
    Screen::SetOrientation(OrientationOf(window.NativeHandle(), w, h));
    // On a desktop the whole window is safe; --safe-area simulates a phone's notch.
    if (!options.safeArea.empty())
    {
        std::string error;
        if (std::optional<RectF> area = ParseSafeArea(options.safeArea, w, h, &error))
            Screen::SetSafeArea(*area);
        else
            Log::Warning("--safe-area " + options.safeArea + ": " + error + "; the whole window is used");
    }
    render.SetViewport(w, h);
}

} // namespace

std::optional<RectF> ParseSafeArea(std::string_view text, int width, int height, std::string* error)
{
    float insets[4] = {0, 0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 4; ++i)
    {
        size_t comma = text.find(',', start);
        bool last = i == 3;
        if ((comma == std::string_view::npos) != last)
        {
            if (error)
                *error = "expected four numbers l,t,r,b";
            return std::nullopt;
        }
        std::string_view part = text.substr(start, last ? std::string_view::npos : comma - start);
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), insets[i]);
        if (ec != std::errc() || end != part.data() + part.size() || insets[i] < 0.0f)
        {
            if (error)
                *error = "'" + std::string(part) + "' is not a number of pixels (0 or more)";
            return std::nullopt;
        }
        start = comma + 1;
    }
    float w = static_cast<float>(width) - insets[0] - insets[2];
    float h = static_cast<float>(height) - insets[1] - insets[3];
    if (w <= 0.0f || h <= 0.0f)
    {
        if (error)
            *error = "the insets leave nothing of the screen";
        return std::nullopt;
    }
    // The safe area counts from the bottom-left corner: the bottom inset is its y.
    return RectF{insets[0], insets[3], w, h};
}

bool CanOpenWindow(const LaunchOptions& options)
{
    // On success video stays initialised for the window that follows: closing the
    // only display connection makes an X server (Xvfb) reset, and a connection
    // made during the reset fails.
    static bool available = false;
    if (available)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
    {
        available = true;
        return true;
    }
    if (options.screenshot.empty())
        return false;
    // A screenshot needs no display: SDL can render offscreen through EGL.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
    {
        available = true;
        Log::Info("No display: rendering offscreen for the screenshot");
        return true;
    }
    return false;
}

// [SECTION] The windowed frame loop
int RunWindowed(const LaunchOptions& options, std::string_view firstScene)
{
    WindowConfig config;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(config, &error);
    if (!window)
    {
        Log::Error("No window: " + error);
        return 1;
    }
    std::unique_ptr<Renderer> renderer = Renderer::Create(&error);
    if (!renderer)
    {
        Log::Error("The renderer could not start: " + error);
        return 1;
    }

    Engine& engine = Engine::Current();
    auto input = std::make_unique<SdlInput>();
    SdlInput* sdlInput = input.get();
    engine.GetSystem<InputSystem>().SetBackend(std::move(input));
    engine.GetSystem<UiPointerRouter>().SetKeyboardDrivesJoystick(true);
    RenderSystem& render = engine.GetSystem<RenderSystem>();
    render.AttachRenderer(renderer.get());
    Application::SetLanguage(DeviceLanguage());
    Application::SetFocused(true);
    ScreenFacts facts;
    UpdateScreen(*window, options, facts, render);

    int code = 0;
    SceneManager::RunStartupHooks();
    // A start-up check may already have stopped the app (it logged why); then no scene is built.
    if (!Application::IsQuitRequested() && !SceneManager::LoadSceneImmediately(firstScene))
        code = 1;

    const bool screenshotRun = !options.screenshot.empty();
    bool screenshotWritten = false;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    for (int64_t frame = 0; code == 0 && !Application::IsQuitRequested(); ++frame)
    {
        if (options.frames >= 0 && frame >= options.frames)
            break;
        if (QuitSignals::QuitOnSignal())
            break;
        window->PollEvents(
            [&](const SDL_Event& e)
            {
                switch (e.type)
                {
                case SDL_QUIT:
                case SDL_APP_TERMINATING:
                    Application::Quit();
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    Application::SetFocused(false);
                    engine.SendApplicationFocus(false);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    Application::SetFocused(true);
                    engine.SendApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                        e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    {
                        bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                        if (focused != Application::IsFocused())
                        {
                            Application::SetFocused(focused);
                            engine.SendApplicationFocus(focused);
                        }
                    }
                    break;
                default:
                    break;
                }
                sdlInput->HandleEvent(e, window->PixelRatio(), window->DrawableWidth(),
                                      window->DrawableHeight());
            });
        if (Application::IsQuitRequested())
            break;
        UpdateScreen(*window, options, facts, render);

        Clock::time_point now = Clock::now();
        float realDelta = std::chrono::duration<float>(now - last).count();
        last = now;
        // Screenshots advance by whole 1/60 s frames, so frame N shows what a headless run shows.
        float delta = screenshotRun ? 1.0f / 60.0f : realDelta;
        RenderStats::Reset();
        engine.RunFrame(delta);
        render.FinishFrame();

        bool lastFrame =
            (options.frames >= 0 && frame + 1 >= options.frames) || Application::IsQuitRequested();
        if (screenshotRun && lastFrame)
        {
            if (Screenshot::Write(options.screenshot, facts.width, facts.height, &error))
                Log::Info("Screenshot written to " + options.screenshot);
            else
            {
                Log::Error("The screenshot could not be written to " + options.screenshot + ": " + error);
                code = 1;
            }
            screenshotWritten = true;
        }
        window->Present();

        // Without a working vsync (offscreen, some X servers) hold the target frame rate by waiting.
        int fps = Application::TargetFrameRate();
        if (!screenshotRun && fps > 0)
        {
            auto budget = std::chrono::duration<double>(1.0 / fps);
            auto spent = Clock::now() - now;
            if (spent < budget)
                std::this_thread::sleep_for(budget - spent);
        }
    }
    if (screenshotRun && !screenshotWritten && code == 0)
    {
        Log::Error("No frame was rendered, so no screenshot was written (give --frames 1 or more)");
        code = 1;
    }

    // The normal quit path: components hear about it (the save store writes).
    engine.SendApplicationQuit();
    engine.DestroyAllObjects();
    render.AttachRenderer(nullptr);
    engine.GetSystem<InputSystem>().SetBackend(nullptr);
    renderer.reset();
    window.reset();
    return code != 0 ? code : Application::ExitCode();
}

} // namespace Platform
