// The comfort settings: kept in the save store, back after a restart, handed
// to the mixer at start-up, the vibration gate, and the panel driven by pointers.
#include "app/services/LocalSaveData.h"
#include "game/comfort/ComfortSettings.h"
#include "game/comfort/SettingsPanel.h"
#include "game/comfort/SettingsVolumeSlider.h"
#include "game/round/GameManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Screen.h"
#include "platform/core/time/Time.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/VibrationService.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/support/AppRun.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;
using MirvoLib::LocalSaveData;
using Pellora::ComfortSettings;
using Platform::Audio::AudioService;

namespace
{

// Exercises the settings through their static interface and through pointer events on a loaded
// HUD, comparing what they report with the save store and the mixer. The settings, the mixer and
// the vibration service are shared by the whole process, so the base fixture resets them around a
// test. The store comes with an AppRun built on a temporary directory, and two AppRuns on one
// directory act as two starts of the game. The derived panel fixture keeps a single AppRun and
// loads a canvas into it; its taps go through the event system and then one engine frame.
class ComfortSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ComfortSettings::ResetForTests();
        // Forces the support answer to yes, so an empty request list means the setting held the
        // requests back and not that the test machine has no vibrator.
        VibrationService::SetSupportedOverride(true);
        VibrationService::ClearRequests();
    }
    void TearDown() override
    {
        // The reset comes before ApplyToAudio so that the mixer is handed the reset values; the
        // other way round it could carry this test's mute or volume into the next test.
        ComfortSettings::ResetForTests();
        ComfortSettings::ApplyToAudio();
        VibrationService::SetSupportedOverride(std::nullopt);
        VibrationService::ClearRequests();
    }
    // Belongs to the fixture, so it outlives the AppRuns a test creates and a second run can find
    // the first one's file.
    TestSupport::TempDir m_dir{TestSupport::ScratchName("pellora-extras-settings")};
};

} // namespace

TEST_F(ComfortSettingsTest, AFirstStartHasVibrationAndSoundOnAtTheDefaultVolume)
{
    TestSupport::AppRun run(m_dir);
    EXPECT_TRUE(ComfortSettings::VibrationOn());
    EXPECT_TRUE(ComfortSettings::SoundOn());
    EXPECT_FLOAT_EQ(ComfortSettings::Volume(), ComfortSettings::DEFAULT_VOLUME);
}

TEST_F(ComfortSettingsTest, SettingsSurviveARestartAndReachTheMixerWhenTheGameStarts)
{
    {
        TestSupport::AppRun first(m_dir);
        ComfortSettings::SetVibrationOn(false);
        ComfortSettings::SetSoundOn(false);
        ComfortSettings::SetVolume(0.35f);
        // The scope closes right after the focus is lost, so the second run has only what reached
        // the file by then.
        first.LoseFocus();
    }
    // Whatever the mixer was left with, the next start must restore it from the file.
    ComfortSettings::ResetForTests();
    // Both values are the opposite of what was stored (on against off, 1.0 against 0.35), so a
    // start-up that left the mixer alone would fail the checks below.
    AudioService::Mixer().SetEnabled(true);
    AudioService::Mixer().SetMasterVolume(1.0f);

    TestSupport::AppRun second(m_dir);
    LocalSaveData* store = LocalSaveData::instance();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->IsFirstOpen()) << "a second store read the first one's file";
    EXPECT_EQ(store->GetString(std::string(ComfortSettings::VIBRATION_KEY), ""), "0");
    EXPECT_FALSE(ComfortSettings::VibrationOn());
    EXPECT_FALSE(ComfortSettings::SoundOn());
    EXPECT_NEAR(ComfortSettings::Volume(), 0.35f, 1e-6f);

    // The getters above answer from the store before any scene exists; the mixer is checked only
    // after the game scene has loaded and run a frame.
    ASSERT_TRUE(second.LoadGame());
    second.engine.Frame();
    EXPECT_FALSE(AudioService::Mixer().IsEnabled());
    EXPECT_NEAR(AudioService::Mixer().MasterVolume(), 0.35f, 1e-6f);
}

TEST_F(ComfortSettingsTest, StoredVolumesThatAreNotUsableFallBackOrAreClamped)
{
    TestSupport::AppRun run(m_dir);
    LocalSaveData* store = LocalSaveData::instance();
    ASSERT_NE(store, nullptr);
    // Text that is no number falls back to the default, while a number out of range is clamped to
    // 0..1. "NaN" needs its own row because it can parse as a float and then compares false with
    // both limits, so a plain clamp could let it through.
    const struct
    {
        const char* stored;
        float volume;
    } cases[] = {{"abc", ComfortSettings::DEFAULT_VOLUME},
                 {"7", 1.0f},
                 {"-2", 0.0f},
                 {"0.5", 0.5f},
                 {"NaN", ComfortSettings::DEFAULT_VOLUME}};
    for (const auto& c : cases)
    {
        // Written straight to the store, past SetVolume. A volume remembered from the first read
        // would fail at the second row, where "7" has to give 1.0.
        store->SetString(std::string(ComfortSettings::VOLUME_KEY), c.stored);
        EXPECT_FLOAT_EQ(ComfortSettings::Volume(), c.volume) << c.stored;
    }
}

TEST_F(ComfortSettingsTest, WithVibrationOffAWholeRoundOfCutsNeverAsksTheDevice)
{
    for (bool vibrationOn : {false, true})
    {
        SCOPED_TRACE(vibrationOn ? "vibration on" : "vibration off");
        // Each pass gets its own directory, so the second does not start from the settings or
        // progress the first one saved.
        TestSupport::TempDir dir(TestSupport::ScratchName("pellora-extras-vibration"));
        TestSupport::AppRun run(dir);
        ComfortSettings::SetVibrationOn(vibrationOn);
        VibrationService::ClearRequests();
        ASSERT_TRUE(run.LoadGame());
        ASSERT_TRUE(run.PlayRound());
        ASSERT_GT(Pellora::GameManager::Instance()->PlayerGrassScore(), 0) << "the player's mower cut grass";
        // The pass with vibration on is the control: without it, zero requests could just mean
        // that this round never vibrates.
        if (vibrationOn)
            EXPECT_GT(VibrationService::Requests().size(), 0u)
                << "the same round vibrates with the setting on";
        else
            EXPECT_EQ(VibrationService::Requests().size(), 0u);
    }
}

namespace
{

/// A canvas holding the extras' HUD alone, at the reference size.
class SettingsPanelScene : public ComfortSettingsTest
{
protected:
    void SetUp() override
    {
        ComfortSettingsTest::SetUp();
        m_run = std::make_unique<TestSupport::AppRun>(m_dir);
        // The screen matches the canvas's reference resolution, so the scaler works at a factor of
        // 1 and canvas units equal pixels.
        Screen::SetSize(720, 1280);
        SceneLoader::Result r = SceneLoader::LoadSceneText("Scenes/ExtrasPanelTest.json", R"({ "objects": [
            { "name": "Canvas", "components": [
                { "type": "Platform.UI.Canvas", "renderMode": "ScreenSpaceOverlay" },
                { "type": "Platform.UI.CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                  "referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5 },
                { "type": "Platform.UI.GraphicRaycaster" } ],
              "children": [ { "name": "ExtrasHud", "template": "Templates/ExtrasHud" } ] } ] })");
        for (const std::string& e : r.errors)
            ADD_FAILURE() << e;
        m_run->engine.Frame();
        m_panel = GameObject::Find("/Canvas/ExtrasHud")->GetComponent<Pellora::SettingsPanel>();
        ASSERT_NE(m_panel, nullptr);
    }
    void TearDown() override
    {
        // Takes things down in the reverse order of SetUp: the pointer state goes while the scene
        // still exists, then the run, then the shared settings.
        UI::EventSystem::Reset();
        m_run.reset();
        ComfortSettingsTest::TearDown();
    }

    /// An object below the HUD by its path from there, active or not ("SettingsPanel/Card").
    static GameObject* Hud(std::string_view path)
    {
        // Only the HUD root is looked up by its scene path. The rest goes through its transform,
        // which also reaches inactive children such as the closed panel.
        GameObject* hud = GameObject::Find("/Canvas/ExtrasHud");
        Transform* t = hud ? hud->GetTransform().Find(path) : nullptr;
        return t ? &t->GetGameObject() : nullptr;
    }
    // The middle of the object's rectangle on the screen: x 100 and width 200 give 200. A missing
    // object is recorded as a failure and yields (0, 0), so the helper itself does not crash.
    static Vec2 Centre(const char* path)
    {
        GameObject* o = Hud(path);
        EXPECT_NE(o, nullptr) << path;
        RectF r = o ? o->GetComponent<UI::RectTransform>()->ScreenRect() : RectF{};
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    void Tap(Vec2 at)
    {
        UI::EventSystem::PointerDown(0, at);
        UI::EventSystem::PointerUp(0, at);
        m_run->engine.Frame();
    }
    static std::string TextOf(const char* path) { return Hud(path)->GetComponent<UI::Text>()->GetText(); }

    std::unique_ptr<TestSupport::AppRun> m_run;
    // Not owned: the component lives in the loaded scene and must not be used once m_run is reset.
    Pellora::SettingsPanel* m_panel = nullptr;
};

const char* PANEL = "SettingsPanel";

} // namespace

TEST_F(SettingsPanelScene, TheButtonOpensAPausedPanelWhoseControlsChangeTheStoredSettings)
{
    EXPECT_FALSE(Hud(PANEL)->ActiveSelf()) << "hidden during the round";
    Tap(Centre("ProgressBar/SettingsButton"));
    ASSERT_TRUE(m_panel->IsOpen());
    EXPECT_TRUE(Hud(PANEL)->ActiveInHierarchy());
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the round waits while the player is in the settings";
    EXPECT_EQ(TextOf("SettingsPanel/Card/Vibration/State"), "ON");

    Tap(Centre("SettingsPanel/Card/Vibration"));
    EXPECT_FALSE(ComfortSettings::VibrationOn());
    EXPECT_EQ(TextOf("SettingsPanel/Card/Vibration/State"), "OFF");
    // The fallback passed here is 1, so a 0 can only come from a value that was really stored.
    EXPECT_EQ(LocalSaveData::instance()->GetInt(std::string(ComfortSettings::VIBRATION_KEY), 1), 0);

    Tap(Centre("SettingsPanel/Card/Sound"));
    EXPECT_FALSE(ComfortSettings::SoundOn());
    EXPECT_FALSE(AudioService::Mixer().IsEnabled()) << "the mixer hears about it at once";
    Tap(Centre("SettingsPanel/Card/Sound"));
    EXPECT_TRUE(ComfortSettings::SoundOn());

    // Press at a quarter of the slider, then drag to three quarters.
    RectF slider =
        Hud("SettingsPanel/Card/VolumeRow/Slider")->GetComponent<UI::RectTransform>()->ScreenRect();
    const float y = slider.y + slider.height * 0.5f;
    // No frame runs between the press and the check, so the pointer handler itself must set the
    // volume. With a slider from x 100 to 500 the press lands at 200, and (200 - 100) / 400 is
    // 0.25.
    UI::EventSystem::PointerDown(0, {slider.x + slider.width * 0.25f, y});
    EXPECT_NEAR(ComfortSettings::Volume(), 0.25f, 0.01f);
    UI::EventSystem::PointerMove(0, {slider.x + slider.width * 0.75f, y});
    UI::EventSystem::PointerUp(0, {slider.x + slider.width * 0.75f, y});
    EXPECT_NEAR(ComfortSettings::Volume(), 0.75f, 0.01f);
    EXPECT_NEAR(AudioService::Mixer().MasterVolume(), 0.75f, 0.01f);
    UI::RectTransform* fill =
        Hud("SettingsPanel/Card/VolumeRow/Slider/Track/Fill")->GetComponent<UI::RectTransform>();
    // The fill shows the volume through its right anchor, as a fraction of the track's width.
    EXPECT_NEAR(fill->AnchorMax().x, 0.75f, 0.01f);

    Tap(Centre("SettingsPanel/Card/Close"));
    EXPECT_FALSE(m_panel->IsOpen());
    EXPECT_FALSE(Hud(PANEL)->ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(SettingsPanelScene, ThePanelShowsWhatIsStoredWhenItOpens)
{
    // Changed while the panel is closed and without touching its controls, so they can only be
    // right if Open reads the settings again.
    ComfortSettings::SetSoundOn(false);
    ComfortSettings::SetVolume(0.2f);
    m_panel->Open();
    EXPECT_FALSE(Hud("SettingsPanel/Card/Sound")->GetComponent<UI::Toggle>()->IsOn());
    EXPECT_EQ(TextOf("SettingsPanel/Card/Sound/State"), "OFF");
    EXPECT_NEAR(
        Hud("SettingsPanel/Card/VolumeRow/Slider")->GetComponent<Pellora::SettingsVolumeSlider>()->Value(),
        0.2f, 1e-6f);
    // An open panel holds the time scale at 0, so it is closed before the tear-down.
    m_panel->Close();
}
