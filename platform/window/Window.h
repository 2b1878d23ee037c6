#pragma once
#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace Platform
{

/// How to open the window.
struct WindowConfig
{
    std::string title = "Pellora";
    /// Logical size; 0 picks a portrait 9:16 window that fits the display.
    int width = 0;
    int height = 0;
    bool resizable = true;
    bool vsync = true;
    /// Hidden windows still render (tests, screenshots under a display).
    bool hidden = false;
};

/// An SDL2 window with an OpenGL ES 3.0 context, high-DPI aware. Works on a
/// desktop, under Xvfb, and with SDL_VIDEODRIVER=offscreen (no display at all).
class Window
{
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window and makes its context current; nullptr with the reason when
    /// no video driver or GL ES 3.0 context is available.
    static std::unique_ptr<Window> Open(const WindowConfig& config, std::string* error);
    /// The size `Open` picks for a display of `displayWidth` x `displayHeight`:
    /// 9:16, at most 720 x 1280 and at most 85 % of the display's height.
    static void DefaultSize(int displayWidth, int displayHeight, int& width, int& height);

    /// Pixels of the drawable (the framebuffer), which differ from the logical
    /// size on high-DPI displays.
    int DrawableWidth() const;
    int DrawableHeight() const;
    /// Logical size (what mouse and touch positions are measured in).
    int Width() const;
    int Height() const;
    /// Drawable pixels per logical pixel.
    float PixelRatio() const;
    /// The display mode's size.
    void DisplaySize(int& width, int& height) const;

    /// Hands every pending event to `handler`.
    void PollEvents(const std::function<void(const SDL_Event&)>& handler);
    /// Shows the frame.
    void Present();
    /// The GL driver's description, e.g. "OpenGL ES 3.2 Mesa ... llvmpipe".
    std::string GlDescription() const;
    SDL_Window* NativeHandle() const { return m_window; }
    void* NativeContext() const { return m_context; }

private:
    Window() = default;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
};

} // namespace Platform
