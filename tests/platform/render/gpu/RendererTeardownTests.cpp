// A renderer kept in a static (a benchmark's shared device) is destroyed at exit
// after statics made later, such as the font and the texture registry: the exit
// must still be clean, not a use of freed memory.
#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "platform/render/gpu/Renderer.h"
#include "tests/support/OffscreenGl.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Platform;

namespace
{
struct Device
{
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

[[noreturn]] void DrawWithAStaticDeviceAndExit()
{
    static Device device = []
    {
        Device d;
        std::string error;
        d.window = PlatformTest::OpenTestWindow(64, 64, &error);
        if (d.window)
            d.renderer = Renderer::Create(&error);
        return d;
    }();
    if (!device.renderer)
        std::exit(3);
    // Both made after the device: at exit they would go first.
    if (Font* font = Font::Default())
        (void)font->GlTexture();
    if (Texture* white = TextureCache::Instance().Get("Builtin/White"))
        (void)white->GlId();
    std::exit(0);
}
} // namespace

TEST(RendererTeardown, ARendererInAStaticOutlivesTheFontAndTexturesItReleasesAtExit)
{
    {
        std::string error;
        if (!PlatformTest::OpenTestWindow(64, 64, &error))
            return PlatformTest::NoGlContext(error);
    }
    // A fresh process for the child, so no font or texture exists before its device does.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(DrawWithAStaticDeviceAndExit(), ::testing::ExitedWithCode(0), "");
}
