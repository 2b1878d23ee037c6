#pragma once
// A hidden window with a GL ES 3.0 context for tests that draw and read pixels
// back. Uses SDL's offscreen driver unless the environment picks another one.
#include "platform/render/Image.h"
#include "platform/render/gpu/Renderer.h"
#include "platform/window/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace PlatformTest
{

/// With PELLORA_TEST_DUMP=dir set, writes `image` there as name.png to look at.
inline void DumpIfAsked(const std::string& name, const Platform::Image& image)
{
    if (const char* dir = std::getenv("PELLORA_TEST_DUMP"); dir && *dir)
        image.WritePng(std::string(dir) + "/" + name + ".png");
}

/// Whether this machine may go without GL: only when PELLORA_ALLOW_NO_GL=1 says
/// so. CI and `make test` never set it, so a drawing test that cannot make a
/// context fails there rather than passing unseen as a skip.
inline bool NoGlAllowed()
{
    const char* allow = std::getenv("PELLORA_ALLOW_NO_GL");
    return allow && std::string(allow) == "1";
}

/// Ends the calling test for want of a GL context (`why`): a skip where
/// NoGlAllowed, a fatal failure everywhere else.
inline void NoGlContext(const std::string& why)
{
    if (NoGlAllowed())
        GTEST_SKIP() << "no GL ES 3.0 context can be created here (" << why
                     << "); skipped: PELLORA_ALLOW_NO_GL=1";
    FAIL() << "no GL ES 3.0 context can be created here (" << why
           << "). scripts/install-deps.sh installs Mesa's software GL, which SDL's offscreen driver uses; "
              "only on a machine that cannot draw at all, PELLORA_ALLOW_NO_GL=1 turns this into a skip";
}

/// A hidden window of `width` x `height` with a GL ES 3.0 context, on SDL's
/// offscreen driver unless the environment picks another; nullptr with the reason.
inline std::unique_ptr<Platform::Window> OpenTestWindow(int width, int height, std::string* error)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // One video reference for the whole test run: under Xvfb, closing the last
    // window's connection resets the server and the next test's window could miss it.
    static const bool videoHeld = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    (void)videoHeld;
    Platform::WindowConfig config;
    config.width = width;
    config.height = height;
    config.hidden = true;
    config.vsync = false;
    config.resizable = false;
    return Platform::Window::Open(config, error);
}

/// A test that draws with a renderer into a hidden window of WIDTH x HEIGHT.
class OffscreenGl : public ::testing::Test
{
protected:
    static constexpr int WIDTH = 90;
    static constexpr int HEIGHT = 160;

    void SetUp() override { OpenGl(WIDTH, HEIGHT); }
    void TearDown() override { CloseGl(); }

    /// Opens the hidden window of `width` x `height` and its renderer. A fixture that
    /// goes on after it checks IsSkipped() and HasFatalFailure() first.
    void OpenGl(int width, int height)
    {
        std::string error;
        m_window = OpenTestWindow(width, height, &error);
        if (!m_window)
            return NoGlContext(error);
        m_renderer = Platform::Renderer::Create(&error);
        ASSERT_TRUE(m_renderer) << error;
    }

    void CloseGl()
    {
        m_renderer.reset();
        m_window.reset();
    }

    int Width() const { return m_window->DrawableWidth(); }
    int Height() const { return m_window->DrawableHeight(); }

    std::unique_ptr<Platform::Window> m_window;
    std::unique_ptr<Platform::Renderer> m_renderer;
};

/// True when every channel of `c` is within `tolerance` of (r, g, b).
inline bool Near(Platform::Rgba c, float r, float g, float b, float tolerance = 0.06f)
{
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

} // namespace PlatformTest
