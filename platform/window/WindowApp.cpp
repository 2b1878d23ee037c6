#include "platform/window/WindowApp.h"

#include "platform/core/data/CharConv.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"
#include "platform/window/WindowSession.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

// SDL before 2.0.22 (the browser build's) names no hint for the video driver;
// it reads the environment variable of the same name, which the hint falls back to.
#ifndef SDL_HINT_VIDEODRIVER
#define SDL_HINT_VIDEODRIVER "SDL_VIDEODRIVER"
#endif

namespace Platform
{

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
        auto [end, ec] = CharConv::FromChars(part.data(), part.data() + part.size(), insets[i]);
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
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool driverAsked = asked && *asked;
#ifdef __EMSCRIPTEN__
    const bool displayNamed = true; // the page's canvas
#else
    // No X or Wayland display named and no driver asked for: there is nothing to show a window on, and
    // probing for one would only have the display libraries print errors.
    const bool displayNamed = driverAsked || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
#endif
    if (displayNamed && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
    {
        // A driver SDL falls back to that shows nothing is no window: a game there is one nobody can
        // see or steer. Asked for by name (SDL_VIDEODRIVER), it is one.
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool invisible =
            driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        if (!invisible || driverAsked)
        {
            available = true;
            return true;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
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

#ifndef __EMSCRIPTEN__
// The desktop's blocking frame loop; the browser has its own in BrowserLoop.cpp.
int RunWindowed(const LaunchOptions& options, std::string_view firstScene)
{
    std::unique_ptr<WindowSession> session = WindowSession::Start(options, firstScene);
    if (!session)
        return 1;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    for (;;)
    {
        Clock::time_point now = Clock::now();
        float realDelta = std::chrono::duration<float>(now - last).count();
        last = now;
        if (!session->Step(realDelta))
            break;
        // Without a working vsync (offscreen, some X servers) hold the target frame rate by waiting.
        int fps = Application::TargetFrameRate();
        if (!session->IsScreenshotRun() && fps > 0)
        {
            auto budget = std::chrono::duration<double>(1.0 / fps);
            auto spent = Clock::now() - now;
            if (spent < budget)
                std::this_thread::sleep_for(budget - spent);
        }
    }
    return session->Finish(WindowSession::Teardown::Everything);
}
#endif

} // namespace Platform
