/*
 * Opens an SDL window with an OpenGL ES context and wraps its sizes, events and buffer swap. Open
 * fills the object step by step, and a failure part-way lets the destructor release what exists so
 * far. Sizes are asked of SDL on every call, so a resize leaves no stale copy here.
 */
#include "platform/window/Window.h"

#include "platform/core/runtime/Log.h"
#include "platform/render/gpu/GlApi.h"

#include <SDL.h>

#include <algorithm>

namespace Platform
{

// The context goes before the window it was made for. Either pointer may be null after a failed
// Open. SDL counts subsystem starts, so the quit gives back only the one Open made.
Window::~Window()
{
    if (m_context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::DefaultSize(int displayWidth, int displayHeight, int& width, int& height)
{
    // A 1080-high display gives h = 918 and w = 516; an unknown height gives 720 x 1280.
    int h = std::min(1280, displayHeight > 0 ? displayHeight * 85 / 100 : 1280);
    int w = h * 9 / 16;
    // On a narrow display the width leads: 400 x 1000 first gives 478 x 850, then 360 x 640.
    if (displayWidth > 0 && w > displayWidth * 9 / 10)
    {
        w = displayWidth * 9 / 10;
        h = w * 16 / 9;
    }
    width = std::max(w, 90);
    height = std::max(h, 160);
}

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string* error)
{
    // The SDL error is read before the return destroys a half-built window, whose cleanup calls
    // SDL again.
    auto fail = [&](const std::string& what)
    {
        if (error)
            *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // Otherwise SDL also reports a touch as a mouse event and the reverse, so one press would
    // arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        // An X server that has just lost its last client resets for a moment; try once more.
        SDL_Delay(200);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return fail("no video driver");
    }
    // Created only after video has started, because the destructor always quits the subsystem
    // once.
    std::unique_ptr<Window> window(new Window());

    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    int width = config.width, height = config.height;
    // One missing dimension replaces both.
    if (width <= 0 || height <= 0)
    {
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
            mode.w = mode.h = 0;
        DefaultSize(mode.w, mode.h, width, height);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window->m_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, flags);
    if (!window->m_window)
        return fail("the window could not be created");
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (!window->m_context)
        return fail("no OpenGL ES 3.0 context");
    // The swap interval and the GL strings logged below need a current context.
    SDL_GL_MakeCurrent(window->m_window, static_cast<SDL_GLContext>(window->m_context));
    // Vsync where the driver offers it; a missing swap interval is not an error.
    if (config.vsync && SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
    if (!config.vsync)
        SDL_GL_SetSwapInterval(0);
    Log::Info("Window: " + std::to_string(window->Width()) + " x " + std::to_string(window->Height()) + " (" +
              std::to_string(window->DrawableWidth()) + " x " + std::to_string(window->DrawableHeight()) +
              " pixels), " + window->GlDescription());
    return window;
}

int Window::DrawableWidth() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return w;
}

int Window::DrawableHeight() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return h;
}

int Window::Width() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return w;
}

int Window::Height() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return h;
}

float Window::PixelRatio() const
{
    int w = Width();
    return w > 0 ? static_cast<float>(DrawableWidth()) / static_cast<float>(w) : 1.0f;
}

void Window::DisplaySize(int& width, int& height) const
{
    SDL_DisplayMode mode{};
    // A negative index means SDL could not tell the display, so the first one is used.
    int index = SDL_GetWindowDisplayIndex(m_window);
    if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) != 0)
    {
        width = DrawableWidth();
        height = DrawableHeight();
        return;
    }
    width = mode.w;
    height = mode.h;
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& handler)
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handler(event);
}

void Window::Present()
{
    SDL_GL_SwapWindow(m_window);
}

std::string Window::GlDescription() const
{
    auto text = [](GLenum name)
    {
        // A null result, as without a current context, must not reach the std::string constructor.
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_VERSION) + ", " + text(GL_RENDERER);
}

} // namespace Platform
