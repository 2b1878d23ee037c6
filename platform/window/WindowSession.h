#pragma once
#include "platform/core/runtime/LaunchOptions.h"

#include <memory>
#include <string_view>

namespace Platform
{

class Renderer;
class Window;

/// One run of the app in a window, driven a frame at a time, so that the
/// desktop's blocking loop (WindowApp) and the browser's per-frame callback
/// (BrowserLoop) run the same frame. Owns the window and the renderer and
/// installs the device input backend (which the input system owns); the engine
/// is the current one and must outlive the session.
class WindowSession
{
public:
    /// How much of the app the quit path takes down.
    enum class Teardown
    {
        Everything, ///< objects destroyed, renderer, input and window closed (a process that exits)
        KeepPicture ///< only OnApplicationQuit: a browser page keeps its last frame on screen
    };

    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    /// Opens the window and the renderer, attaches the input and loads
    /// `firstScene`; nullptr (logged) when no window or GL ES 3.0 context can
    /// be made. A scene that fails to load gives a session whose first Step ends it.
    static std::unique_ptr<WindowSession> Start(const LaunchOptions& options, std::string_view firstScene);

    /// One frame: window events, the screen's size, safe area and orientation,
    /// Engine::RunFrame with `realDelta` seconds (fixed 1/60 s on screenshot
    /// runs), the overlays, the screenshot on the last frame, and the picture
    /// shown. False once the run is over (quit asked, --frames reached, a failure).
    bool Step(float realDelta);
    /// Tells the app it lost or regained focus; repeats of the same state are dropped.
    void SetFocused(bool focused);
    /// The device's safe-area insets in pixels, for a platform that reports
    /// them; --safe-area, when given, still wins.
    void SetSafeAreaInsets(float left, float top, float right, float bottom);
    /// Frames run so far.
    int64_t FramesRun() const { return m_frame; }
    /// Whether frames advance by a fixed 1/60 s and are not paced (--screenshot).
    bool IsScreenshotRun() const { return m_screenshotRun; }
    /// The normal quit path (components hear OnApplicationQuit, the save store
    /// writes), then as much teardown as `teardown` says. Returns the exit code.
    int Finish(Teardown teardown);

private:
    WindowSession() = default;
    void UpdateScreen(bool force);
    /// Hands the window's events to the app (quit, focus) and to the input backend.
    void PollEvents();
    void WriteScreenshot();
    int ExitCode() const;

    const LaunchOptions* m_options = nullptr;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Renderer> m_renderer;
    int m_width = 0;
    int m_height = 0;
    float m_insets[4] = {0, 0, 0, 0};
    bool m_hasInsets = false;
    int64_t m_frame = 0;
    int m_code = 0;
    bool m_screenshotRun = false;
    bool m_screenshotWritten = false;
    bool m_finished = false;
};

} // namespace Platform
