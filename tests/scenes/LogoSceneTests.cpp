/*
 * Plays a small logo scene, written as text, on a headless engine and checks the logo's alpha
 * frame by frame: about one second of fade-in, three of hold and one of fade-out, then the change
 * to "Game". Load builds the scene and hangs a probe on its Canvas; the probe adds the image's
 * alpha to a list the fixture owns. Record and Alpha read that list, which keeps its values after
 * the logo scene is gone. Load has to come before either of them.
 */
#include "platform/core/objects/GameObject.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiComponents.h"
#include "scenes/LogoScene.h"
#include "scenes/SceneComponents.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace Platform;
using Pellora::LogoScene;

namespace
{
constexpr float FRAME = TestSupport::TestEngine::FRAME;

/// Notes the logo's alpha late in every frame: the logo scene is replaced at
/// the end of the frame in which its fade-out ends, so reading the image after
/// that frame would read a destroyed object.
class AlphaProbe : public Component
{
public:
    // A handle, not a pointer, since the scene change destroys the image: from then on nothing is
    // added, and the list is shorter than the number of frames run.
    Handle<UI::Image> image;
    // Borrowed from the fixture and used without a null check, so Load sets it before the first
    // frame.
    std::vector<float>* alphas = nullptr;
    void LateUpdate() override
    {
        if (UI::Image* i = image.Get())
            alphas->push_back(i->Color().a);
    }
};

class LogoSequence : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The scene text names its components by type, so both sets must be registered before
        // Load.
        UI::RegisterUiComponents();
        Pellora::RegisterSceneComponents();
        Assets::SetRoot(std::string(PELLORA_TEST_DATA_DIR) + "/scene_flow_assets");
    }
    void TearDown() override { Assets::SetRoot(PELLORA_ASSET_DIR); }

    // A logo scene with two tinted images, or with none.
    void Load(bool withImages)
    {
        std::string images = withImages ? R"([ "/Canvas/Mark", "/Canvas/Type" ])" : "[]";
        std::string text = R"({ "objects": [
            { "name": "Canvas", "components": [ { "type": "Platform.UI.Canvas" } ], "children": [
                { "name": "Mark", "components": [ { "type": "Platform.UI.Image", "color": [0.2, 0.4, 0.6, 1] } ] },
                { "name": "Type", "components": [ { "type": "Platform.UI.Image", "color": [1, 0.5, 0, 0.8] } ] } ] },
            { "name": "Logo", "components": [ { "type": "Pellora.LogoScene", "m_images": )" +
                           images + " } ] } ] }";
        SceneLoader::Result r = SceneLoader::LoadSceneText("Scenes/LogoTest.json", text);
        ASSERT_TRUE(r.errors.empty()) << ::testing::PrintToString(r.errors);
        mark = GameObject::Find("Canvas/Mark")->GetComponent<UI::Image>();
        type = GameObject::Find("Canvas/Type")->GetComponent<UI::Image>();
        AlphaProbe& probe = GameObject::Find("Canvas")->AddComponent<AlphaProbe>();
        probe.image = mark;
        probe.alphas = &m_alphas;
    }
    // Alpha in the last frame the logo was there.
    float Alpha() const { return m_alphas.empty() ? mark->Color().a : m_alphas.back(); }

    // Alpha in each of the next `frames` frames, as long as the logo scene lasts.
    std::vector<float> Record(int frames)
    {
        // Only frames run from here on are returned: after Record(62) the next call starts at
        // index 62. The result has fewer than `frames` entries if the scene ends on the way.
        size_t before = m_alphas.size();
        engine.Frames(frames);
        return std::vector<float>(m_alphas.begin() + static_cast<std::ptrdiff_t>(before), m_alphas.end());
    }

    TestSupport::TestEngine engine;
    UI::Image* mark = nullptr; ///< read only while the logo scene is loaded
    UI::Image* type = nullptr;
    std::vector<float> m_alphas;
};
} // namespace

TEST_F(LogoSequence, TheLogoIsInvisibleFromCreationAndKeepsItsColours)
{
    Load(true);
    // No frame has run yet: loading alone has replaced the alphas 1 and 0.8 of the scene text with
    // 0.
    EXPECT_EQ(mark->Color(), Rgba(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_EQ(type->Color(), Rgba(1.0f, 0.5f, 0.0f, 0.0f));
    // Frame i shows i/60, so the 40th frame (i = 39) stands at 0.65.
    engine.Frames(40);
    EXPECT_GT(type->Color().a, 0.5f);
    EXPECT_EQ(type->Color().r, 1.0f);
    EXPECT_EQ(type->Color().g, 0.5f);
    EXPECT_EQ(type->Color().b, 0.0f);
    EXPECT_EQ(mark->Color().a, type->Color().a) << "every image gets the same alpha";
}

TEST_F(LogoSequence, FadesInLinearlyHoldsThenFadesOutEndingExactlyOnTheirValues)
{
    Load(true);
    std::vector<float> in = Record(62);
    EXPECT_EQ(in[0], 0.0f) << "the first frame shows the start value";
    for (int i = 1; i < 60; ++i)
        EXPECT_NEAR(in[i], static_cast<float>(i) * FRAME, 1e-4f) << "frame " << i;
    EXPECT_EQ(in[61], 1.0f) << "the last frame of the fade shows exactly the end value";

    // These are frames 62 to 231, which end before the fade-out starts at about frame 240.
    std::vector<float> hold = Record(170);
    for (float a : hold)
        EXPECT_EQ(a, 1.0f);

    // Find the fade-out's first frame: still 1, then falling.
    std::vector<float> out = Record(80);
    auto firstBelow = std::find_if(out.begin(), out.end(), [](float a) { return a < 1.0f; });
    ASSERT_NE(firstBelow, out.end());
    // The first step down is one frame long: 1 - 1/60, about 0.983.
    EXPECT_NEAR(*firstBelow, 1.0f - FRAME, 1e-4f);
    // The last entry is from the last frame in which the image existed, which can come before the
    // 80th.
    EXPECT_EQ(out.back(), 0.0f);
    for (auto it = firstBelow + 1; it != out.end(); ++it)
        EXPECT_LE(*it, *(it - 1));
}

TEST_F(LogoSequence, LoadsTheGameAfterALittleOverFiveSecondsEvenWithoutImages)
{
    for (bool withImages : {false, true})
    {
        SCOPED_TRACE(withImages ? "with images" : "without images");
        Load(withImages);
        engine.Frames(300); // 5 s
        EXPECT_NE(SceneManager::ActiveSceneName(), "Game");
        engine.Frames(12); // 5.2 s
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
        EXPECT_NE(GameObject::Find("GameMarker"), nullptr);
        EXPECT_EQ(GameObject::Find("Logo"), nullptr);
        // The second pass needs an active scene other than "Game", or its check after 5 s would
        // fail, and no leftover objects that Find could pick up by name.
        SceneManager::ResetForTests();
        engine->DestroySceneObjects();
    }
}

TEST_F(LogoSequence, ALongFrameDuringAFadeJumpsToItsEndOnTheNextFrame)
{
    Load(true);
    // The 30th frame shows 29/60, about 0.48, the middle of the fade-in.
    engine.Frames(30);
    ASSERT_GT(Alpha(), 0.3f);
    ASSERT_LT(Alpha(), 0.7f);
    engine.Frame(2.0f);
    // The long frame's own alpha is not checked; the end value is due one ordinary frame later.
    engine.Frame();
    EXPECT_EQ(Alpha(), 1.0f);

    engine.Frames(3 * 60 + 30); // into the fade-out
    ASSERT_GT(Alpha(), 0.0f);
    ASSERT_LT(Alpha(), 1.0f);
    engine.Frame(2.0f);
    engine.Frame();
    EXPECT_EQ(Alpha(), 0.0f);
}
