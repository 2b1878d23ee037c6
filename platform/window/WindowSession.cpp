#include "platform/window/WindowSession.h"

#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/QuitSignals.h"
#include "platform/core/runtime/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gpu/Renderer.h"
#include "platform/render/gpu/Screenshot.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiPointerRouter.h"
#include "platform/window/SdlInput.h"
#include "platform/window/Window.h"
#include "platform/window/WindowApp.h"

#include <SDL.h>

#include <algorithm>

// [SECTION] Device facts: language, orientation, app events
// [SECTION] Start and finish
// [SECTION] One frame

namespace Platform
{

namespace
{

// [SECTION] Device facts: language, orientation, app events
SystemLanguage DeviceLanguage()
{
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales)
        return Application::Language();
    // SDL lists locales by preference, so the first one decides. The country is ignored: en_GB and
    // en_US both give English. The text is copied because SDL_free releases the strings together
    // with the array.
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

// SDL's report wins where there is one. Otherwise the shape decides, and a square window such as
// 800 x 800 counts as portrait.
DeviceOrientation OrientationOf(SDL_Window* window, int width, int height)
{
    // The index is negative when SDL cannot tell the window's display; the first display is asked
    // instead.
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
        // Desktops and browsers report no orientation: the window's shape stands in for it.
        return height >= width ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
    }
}

/// Quit, focus and background events of the app's lifetime (the input backend sees every event too).
void ApplyAppEvent(const SDL_Event& e, WindowSession& session)
{
    switch (e.type)
    {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        // This only records a request. Step tests it right after polling and ends the run without
        // another frame.
        Application::Quit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        session.SetFocused(false);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        session.SetFocused(true);
        break;
    case SDL_WINDOWEVENT:
        // Resizes need no case here, because Step compares the drawable size on each frame.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            session.SetFocused(false);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            session.SetFocused(true);
        break;
    default:
        break;
    }
}

} // namespace

// [SECTION] Start and finish
std::unique_ptr<WindowSession> WindowSession::Start(const LaunchOptions& options, std::string_view firstScene)
{
    WindowConfig config;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    std::string error;
    std::unique_ptr<WindowSession> session(new WindowSession());
    session->m_options = &options;
    session->m_window = Window::Open(config, &error);
    if (!session->m_window)
    {
        Log::Error("No window: " + error);
        return nullptr;
    }
    session->m_renderer = Renderer::Create(&error);
    if (!session->m_renderer)
    {
        Log::Error("The renderer could not start: " + error);
        return nullptr;
    }

    Engine& engine = Engine::Current();
    engine.GetSystem<InputSystem>().SetBackend(std::make_unique<SdlInput>());
    // Touches and the mouse reach the UI; on a desktop the keys steer the joystick too.
    engine.GetSystem<UiPointerRouter>().SetKeyboardDrivesJoystick(true);
    engine.GetSystem<RenderSystem>().AttachRenderer(session->m_renderer.get());
    Application::SetLanguage(DeviceLanguage());
    Application::SetFocused(true);
    session->UpdateScreen(true);
    session->m_screenshotRun = !options.screenshot.empty();

    SceneManager::RunStartupHooks();
    // A start-up check may already have stopped the app (it logged why); then no scene is built.
    if (!Application::IsQuitRequested() && !SceneManager::LoadSceneImmediately(firstScene))
        session->m_code = 1;
    return session;
}

WindowSession::~WindowSession()
{
    // Covers a session dropped without an explicit Finish, once both window and renderer exist.
    if (!m_finished && m_window && m_renderer)
        Finish(Teardown::Everything);
}

int WindowSession::Finish(Teardown teardown)
{
    if (m_finished)
        return ExitCode();
    m_finished = true;
    if (m_screenshotRun && !m_screenshotWritten && m_code == 0)
    {
        Log::Error("No frame was rendered, so no screenshot was written (give --frames 1 or more)");
        m_code = 1;
    }
    // The normal quit path: components hear about it (the save store writes).
    Engine& engine = Engine::Current();
    engine.SendApplicationQuit();
    if (teardown == Teardown::KeepPicture)
        return ExitCode();
    engine.DestroyAllObjects();
    engine.GetSystem<RenderSystem>().AttachRenderer(nullptr);
    engine.GetSystem<InputSystem>().SetBackend(nullptr);
    m_renderer.reset();
    m_window.reset();
    return ExitCode();
}

int WindowSession::ExitCode() const
{
    // A failure of the run itself wins over one that a component reported on the way out.
    return m_code != 0 ? m_code : Application::ExitCode();
}

void WindowSession::SetFocused(bool focused)
{
    if (focused == Application::IsFocused())
        return;
    // The state changes before the message, so a component that asks IsFocused in its handler gets
    // the new answer.
    Application::SetFocused(focused);
    Engine::Current().SendApplicationFocus(focused);
}

void WindowSession::SetSafeAreaInsets(float left, float top, float right, float bottom)
{
    float insets[4] = {left, top, right, bottom};
    // m_hasInsets lets a first report of four zeros through, although it equals the initial array.
    if (m_hasInsets && std::equal(insets, insets + 4, m_insets))
        return;
    std::copy(insets, insets + 4, m_insets);
    m_hasInsets = true;
    // Insets can change while the size does not, and an unforced update would then return early.
    UpdateScreen(true);
}

void WindowSession::UpdateScreen(bool force)
{
    int w = m_window->DrawableWidth(), h = m_window->DrawableHeight();
    if (!force && w == m_width && h == m_height)
        return;
    m_width = w;
    m_height = h;
    Screen::SetSize(w, h);
    Screen::SetPixelRatio(m_window->PixelRatio());
    int dw = 0, dh = 0;
    m_window->DisplaySize(dw, dh);
    Screen::SetCurrentResolution(dw, dh);
    Screen::SetOrientation(OrientationOf(m_window->NativeHandle(), w, h));
    // A desktop window is safe all over; --safe-area simulates a phone's notch,
    // and a device that reports its insets (a phone's browser) gives them here.
    std::string insets = m_options->safeArea;
    // Reported insets become text so that both sources pass the same checks in ParseSafeArea. On a
    // 1080 x 2400 screen, insets 0,100,0,50 give x 0, y 50, width 1080 and height 2250.
    if (insets.empty() && m_hasInsets)
        insets = std::to_string(m_insets[0]) + "," + std::to_string(m_insets[1]) + "," +
                 std::to_string(m_insets[2]) + "," + std::to_string(m_insets[3]);
    if (!insets.empty())
    {
        std::string error;
        if (std::optional<RectF> area = ParseSafeArea(insets, w, h, &error))
            Screen::SetSafeArea(*area);
        else
            Log::Warning("safe area " + insets + ": " + error + "; the whole window is used");
    }
    Engine::Current().GetSystem<RenderSystem>().SetViewport(w, h);
}

// [SECTION] One frame
bool WindowSession::Step(float realDelta)
{
    if (m_finished || m_code != 0 || Application::IsQuitRequested())
        return false;
    // A negative count means no limit. With --frames 3 the third Step already returns false
    // through lastFrame; this test handles 0 and any further call.
    if (m_options->frames >= 0 && m_frame >= m_options->frames)
        return false;
    if (QuitSignals::QuitOnSignal())
        return false;
    PollEvents();
    if (Application::IsQuitRequested())
        return false;
    // Follows the event poll, so a resize takes effect in this very frame.
    UpdateScreen(false);

    // Screenshots advance by whole 1/60 s frames, so frame N shows what a headless run shows.
    float delta = m_screenshotRun ? 1.0f / 60.0f : realDelta;
    RenderStats::Reset();
    Engine& engine = Engine::Current();
    engine.RunFrame(delta);
    engine.GetSystem<RenderSystem>().FinishFrame();

    ++m_frame;
    // Evaluated after RunFrame, so a quit requested during the frame makes it the last one and it
    // still gets its screenshot.
    bool lastFrame =
        (m_options->frames >= 0 && m_frame >= m_options->frames) || Application::IsQuitRequested();
    // Must precede Present: after a buffer swap the back buffer's contents may be undefined.
    if (m_screenshotRun && lastFrame)
        WriteScreenshot();
    m_window->Present();
    return !lastFrame && m_code == 0;
}

void WindowSession::PollEvents()
{
    // Asked every frame: a pilot that plays through scripted input replaces the device backend (and
    // frees it), and from then on the window's events reach only the app.
    auto* input = dynamic_cast<SdlInput*>(&Engine::Current().GetSystem<InputSystem>().Backend());
    m_window->PollEvents(
        [&](const SDL_Event& e)
        {
            ApplyAppEvent(e, *this);
            if (input)
                input->HandleEvent(e, m_window->PixelRatio(), m_window->DrawableWidth(),
                                   m_window->DrawableHeight());
        });
}

void WindowSession::WriteScreenshot()
{
    std::string error;
    if (Screenshot::Write(m_options->screenshot, m_width, m_height, &error))
        Log::Info("Screenshot written to " + m_options->screenshot);
    else
    {
        Log::Error("The screenshot could not be written to " + m_options->screenshot + ": " + error);
        m_code = 1;
    }
    // Set after a failed write too, which keeps Finish from adding its error about no rendered
    // frame.
    m_screenshotWritten = true;
}

} // namespace Platform
