/*
 * Draws rectangles and text with the sprite batch into an offscreen target and checks the captured
 * pixels, the PNG round trip and the number of draw calls. Each drawing test follows the same
 * order: Clear, BeginUi, its draws, End, and then the capture, so that the whole batch has reached
 * the target before it is read. BeginUi sets a projection of one unit per pixel with y growing
 * downwards, which lets a test use the same coordinates for drawing and for looking up pixels.
 */
#include "tests/support/OffscreenGl.h"

#include "platform/render/Font.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Texture.h"
#include "platform/render/gpu/Screenshot.h"

#include "platform/render/gpu/GlApi.h"

#include <cstdio>

using namespace Platform;
using PlatformTest::Near;

namespace
{

class SpriteBatchTest : public PlatformTest::OffscreenGl
{
protected:
    // Sets the viewport as well, because these tests call GL directly and can't count on a scene
    // draw to have set it.
    void Clear()
    {
        glViewport(0, 0, Width(), Height());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The bottom of the projection is Height() and the top is 0, so (0, 0) is the top-left pixel,
    // as in the captured image.
    void BeginUi()
    {
        m_renderer->Sprites().Begin(
            Mat4::Ortho(0, static_cast<float>(Width()), static_cast<float>(Height()), 0, -1, 1), Width(),
            Height());
    }
};

TEST_F(SpriteBatchTest, ScreenshotsComeOutTopRowFirst)
{
    Clear();
    BeginUi();
    float w = static_cast<float>(Width()), h = static_cast<float>(Height());
    m_renderer->Sprites().DrawRect({0, 0, w, h * 0.5f}, {1, 0, 0, 1});
    m_renderer->Sprites().DrawRect({0, h * 0.5f, w, h * 0.5f}, {0, 0, 1, 1});
    m_renderer->Sprites().End();
    Image frame = Screenshot::Capture(Width(), Height());
    EXPECT_TRUE(Near(frame.At(Width() / 2, 1), 1, 0, 0)) << "the rectangle at the top of the UI";
    // GL reads rows from the bottom up; a capture that did not turn them over would show blue at
    // the top and red here.
    EXPECT_TRUE(Near(frame.At(Width() / 2, Height() - 2), 0, 0, 1));
}

TEST_F(SpriteBatchTest, AWrittenScreenshotReadsBackAsTheSamePixels)
{
    Clear();
    BeginUi();
    m_renderer->Sprites().DrawRect({10, 20, 30, 40}, {0.2f, 0.8f, 0.4f, 1});
    m_renderer->Sprites().End();
    std::string path = ::testing::TempDir() + "pellora-shot.png";
    std::string error;
    Image frame = Screenshot::Capture(Width(), Height());
    ASSERT_TRUE(frame.WritePng(path, &error)) << error;
    // Binary mode matters on Windows, where text mode would alter line-end bytes and spoil the
    // PNG.
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    std::fclose(f);
    auto decoded = Image::Decode(bytes, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, Width());
    EXPECT_EQ(decoded->height, Height());
    // PNG is lossless, so the bytes must match exactly, with no tolerance.
    EXPECT_EQ(decoded->pixels, frame.pixels);
    EXPECT_TRUE(Near(decoded->At(25, 40), 0.2f, 0.8f, 0.4f));
}

TEST_F(SpriteBatchTest, AnUnwritablePathIsReported)
{
    std::string error;
    Image image(4, 4);
    // The directory does not exist, so the file can't be created; the call must return false and
    // fill in the error.
    EXPECT_FALSE(image.WritePng("/nonexistent-dir/shot.png", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(SpriteBatchTest, TexturedRectsTakeTheTexturesColoursTimesTheTint)
{
    Image pixels(2, 1);
    pixels.Set(0, 0, {1, 0, 0, 1});
    pixels.Set(1, 0, {0, 1, 0, 1});
    Texture texture("TwoColours", pixels);
    Clear();
    BeginUi();
    // Two texels stretched over 80 pixels meet at x = 40; the samples at 5 and 75 stay well away
    // from that seam, where filtering may mix the colours.
    m_renderer->Sprites().DrawRect({0, 0, 80, 40}, {1, 1, 1, 1}, &texture);
    m_renderer->Sprites().DrawRect({0, 60, 80, 40}, {0.5f, 0.5f, 0.5f, 1}, &texture);
    m_renderer->Sprites().End();
    Image frame = Screenshot::Capture(Width(), Height());
    EXPECT_TRUE(Near(frame.At(5, 20), 1, 0, 0));
    EXPECT_TRUE(Near(frame.At(75, 20), 0, 1, 0));
    EXPECT_TRUE(Near(frame.At(75, 80), 0, 0.5f, 0));
}

TEST_F(SpriteBatchTest, TextDrawsInsideItsBoxInLatinAndJapanese)
{
    Font* font = Font::Default();
    if (!font)
        GTEST_SKIP() << "the game font is not installed";
    for (const char* text : {"88", "位置"})
    {
        SCOPED_TRACE(text);
        Clear();
        BeginUi();
        TextStyle style;
        style.size = 36.0f;
        const RectF box{10, 40, 70, 60};
        m_renderer->Sprites().DrawText(*font, text, style, box, Rgba::White());
        m_renderer->Sprites().End();
        Image frame = Screenshot::Capture(Width(), Height());
        int inside = 0, outside = 0;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
            {
                // Faint pixels at the glyphs' smoothed edges stay under 0.5 and count for neither
                // side.
                bool lit = frame.At(x, y).r > 0.5f;
                bool in = box.Contains(static_cast<float>(x), static_cast<float>(y));
                (in ? inside : outside) += lit;
            }
        EXPECT_GT(inside, 60);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(SpriteBatchTest, RectsOfOneTextureShareADrawCall)
{
    Clear();
    BeginUi();
    int before = m_renderer->Sprites().DrawCalls();
    // Rectangles go 80 to a row, so 500 of them take seven rows, the last one partly filled.
    for (int i = 0; i < 500; ++i)
        m_renderer->Sprites().DrawRect({static_cast<float>(i % 80), static_cast<float>(i / 80), 2, 2},
                                       Rgba::White());
    m_renderer->Sprites().End();
    // The counter runs on, so the test compares a difference, and reads it after End so that the
    // pending quads are included.
    EXPECT_EQ(m_renderer->Sprites().DrawCalls() - before, 1);
}

TEST_F(SpriteBatchTest, AClipRectKeepsQuadsInsideIt)
{
    Clear();
    BeginUi();
    m_renderer->Sprites().SetClip(RectF{0, 0, 40, 40});
    m_renderer->Sprites().DrawRect({0, 0, static_cast<float>(Width()), static_cast<float>(Height())},
                                   Rgba::White());
    m_renderer->Sprites().End();
    Image frame = Screenshot::Capture(Width(), Height());
    // The quad covers the whole screen; one sample lies inside the 40 x 40 clip, one to its right
    // and one below it.
    EXPECT_TRUE(Near(frame.At(20, 20), 1, 1, 1));
    EXPECT_TRUE(Near(frame.At(60, 20), 0, 0, 0));
    EXPECT_TRUE(Near(frame.At(20, 60), 0, 0, 0));
}

} // namespace
