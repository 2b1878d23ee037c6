// The browser's frame loop. A page cannot block, so the windowed run becomes
// a callback the browser calls once per display frame. main() never returns
// (the callback loop simulates an endless loop, so the engine on main's
// stack stays alive); the quit path runs when the game asks to quit, and the
// page then keeps its last picture. The page's own script (web/pellora-pre.js)
// mounts the save folder, turns URL parameters into the command line, syncs
// the save folder to IndexedDB when this file asks it to, and holds the game
// while a phone is turned sideways.
#ifdef __EMSCRIPTEN__
#include "platform/window/WindowApp.h"

#include "platform/audio/AudioService.h"
#include "platform/core/runtime/EventLog.h"
#include "platform/core/runtime/Log.h"
#include "platform/render/gpu/GlApi.h"
#include "platform/services/StorageSync.h"
#include "platform/window/FrameTimes.h"
#include "platform/window/WindowSession.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

namespace Platform
{

namespace
{
struct BrowserRun
{
    std::unique_ptr<WindowSession> session;
    double lastFrameMs = 0.0;
    bool firstFrameShown = false;
    bool held = false; ///< the page asks for the phone upright: no frame runs
    bool over = false; ///< the quit path has run
    FrameTimes times;
    std::string statsText;
};

BrowserRun& Run()
{
    static BrowserRun run;
    return run;
}

// clang-format off
EM_JS(void, PageSyncStorage, (), {
    if (Module.pelloraSyncStorage) Module.pelloraSyncStorage();
});
EM_JS(int, PageSafeArea, (float* insets), {
    var a = Module.pelloraSafeArea;
    if (!a) return 0;
    for (var i = 0; i < 4; ++i) HEAPF32[(insets >> 2) + i] = a[i];
    return 1;
});
EM_JS(void, PageLoopStarted, (), {
    if (Module.pelloraLoopStarted) Module.pelloraLoopStarted();
});
EM_JS(void, PageRunOver, (int code, double frames), {
    if (Module.pelloraRunOver) Module.pelloraRunOver(code, frames);
});
// clang-format on

void Tick()
{
    BrowserRun& run = Run();
    if (run.held)
    {
        // The next frame after the hold is an ordinary one, not the whole wait.
        run.lastFrameMs = 0.0;
        return;
    }
    double now = emscripten_get_now();
    // The engine clamps long gaps (a tab in the background) to its largest frame delta.
    double intervalMs = run.lastFrameMs > 0.0 ? now - run.lastFrameMs : 1000.0 / 60.0;
    float delta = static_cast<float>(intervalMs / 1000.0);
    run.lastFrameMs = now;

    float insets[4];
    if (PageSafeArea(insets))
        run.session->SetSafeAreaInsets(insets[0], insets[1], insets[2], insets[3]);

    bool goOn = run.session->Step(delta);
    if (run.times.WaitsForGpu())
        glFinish();
    double work = emscripten_get_now() - now;
    run.times.Add(work, intervalMs);
    if (!run.firstFrameShown)
    {
        run.firstFrameShown = true;
        // performance.now() counts from the start of the page's navigation.
        std::printf("pellora: first frame at %.0f ms\n", now + work);
        std::fflush(stdout);
    }
    if (goOn)
        return;
    int code = run.session->Finish(WindowSession::Teardown::KeepPicture);
    run.over = true;
    Audio::AudioService::SetPaused(true);
    EventLog::Close();
    emscripten_cancel_main_loop();
    Log::Info("The run is over (exit code " + std::to_string(code) + "); the page keeps its last picture");
    PageRunOver(code, static_cast<double>(run.session->FramesRun()));
}
} // namespace

int RunWindowed(const LaunchOptions& options, std::string_view firstScene)
{
    BrowserRun& run = Run();
    StorageSync::SetHandler([](const std::string&) { PageSyncStorage(); });
    run.session = WindowSession::Start(options, firstScene);
    if (!run.session)
        return 1;
    PageLoopStarted();
    // Paced by the browser (requestAnimationFrame); never returns.
    emscripten_set_main_loop(Tick, 0, 1);
    return 0;
}

} // namespace Platform

// Called by the page's script.
extern "C"
{
    /// The page was hidden (another tab or app, the tab closing) or shown again:
    /// focus loss is when the save store writes.
    EMSCRIPTEN_KEEPALIVE void pellora_page_visible(int visible)
    {
        if (Platform::Run().session)
            Platform::Run().session->SetFocused(visible != 0);
    }

    /// Held sideways, a phone's page asks for it upright: the game waits, silent, until it is.
    EMSCRIPTEN_KEEPALIVE void pellora_page_upright(int upright)
    {
        Platform::BrowserRun& run = Platform::Run();
        if (run.held == (upright == 0))
            return;
        run.held = upright == 0;
        if (!run.over)
            Platform::Audio::AudioService::SetPaused(run.held);
    }

    /// Frame work statistics since the last reset, as JSON.
    EMSCRIPTEN_KEEPALIVE const char* pellora_frame_stats()
    {
        Platform::Run().statsText = Platform::Run().times.Json();
        return Platform::Run().statsText.c_str();
    }

    /// Starts the frame statistics afresh; with `waitForGpu`, each frame's work
    /// includes the GPU's (glFinish), which slows the page a little.
    EMSCRIPTEN_KEEPALIVE void pellora_frame_stats_reset(int waitForGpu)
    {
        Platform::Run().times.Reset(waitForGpu != 0);
    }
}
#endif
