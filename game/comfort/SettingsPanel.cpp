/*
 * Connects the HUD's settings controls to ComfortSettings and shows or hides their panel. Start
 * hides the panel, fills in the stored values and then attaches the listeners; from there the
 * buttons drive Open and Close, and the controls write their changes directly. Open and Close
 * share m_isOpen and the saved time scale, which together make sure a pause is undone once, by
 * Close or by OnDestroy. Controls that are not assigned are skipped.
 */
#include "game/comfort/SettingsPanel.h"

#include "game/comfort/ComfortSettings.h"
#include "game/comfort/SettingsVolumeSlider.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h" // Toggle.h reads its check graphic inline
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace Platform;

namespace Pellora
{

void SettingsPanel::Describe(TypeBuilder<SettingsPanel>& t)
{
    t.Field("m_openButton", &SettingsPanel::m_openButton);
    t.Field("m_closeButton", &SettingsPanel::m_closeButton);
    t.Field("m_panel", &SettingsPanel::m_panel);
    t.Field("m_vibrationToggle", &SettingsPanel::m_vibrationToggle);
    t.Field("m_vibrationState", &SettingsPanel::m_vibrationState);
    t.Field("m_soundToggle", &SettingsPanel::m_soundToggle);
    t.Field("m_soundState", &SettingsPanel::m_soundState);
    t.Field("m_volumeSlider", &SettingsPanel::m_volumeSlider);
    t.Field("m_pauseWhileOpen", &SettingsPanel::m_pauseWhileOpen);
}

void SettingsPanel::Start()
{
    if (GameObject* panel = m_panel.Get())
        panel->SetActive(false);
    ShowStoredSettings();

    // The controls may outlive this component within a frame: listeners go through a handle.
    Handle<SettingsPanel> self(this);
    if (UI::Button* open = m_openButton.Get())
        open->onClick().AddListener(
            [self]
            {
                if (SettingsPanel* p = self.Get())
                    p->Open();
            });
    if (UI::Button* close = m_closeButton.Get())
        close->onClick().AddListener(
            [self]
            {
                if (SettingsPanel* p = self.Get())
                    p->Close();
            });
    // The setting is saved before the handle is checked, so a change still counts when this
    // component is gone; just the label update depends on it.
    if (UI::Toggle* vibration = m_vibrationToggle.Get())
        vibration->onValueChanged().AddListener(
            [self](bool on)
            {
                ComfortSettings::SetVibrationOn(on);
                if (SettingsPanel* p = self.Get())
                    ShowState(p->m_vibrationState.Get(), on);
            });
    if (UI::Toggle* sound = m_soundToggle.Get())
        sound->onValueChanged().AddListener(
            [self](bool on)
            {
                ComfortSettings::SetSoundOn(on);
                if (SettingsPanel* p = self.Get())
                    ShowState(p->m_soundState.Get(), on);
            });
    // Captures nothing, as there is no label to update for the volume.
    if (SettingsVolumeSlider* volume = m_volumeSlider.Get())
        volume->onValueChanged().AddListener([](float v) { ComfortSettings::SetVolume(v); });
}

void SettingsPanel::ShowState(UI::Text* label, bool on)
{
    if (label)
        label->SetText(on ? "ON" : "OFF");
}

// Uses the setters that do not notify, so filling in the controls does not run the listeners and
// write the same values back.
void SettingsPanel::ShowStoredSettings()
{
    const bool vibrationOn = ComfortSettings::VibrationOn();
    const bool soundOn = ComfortSettings::SoundOn();
    if (UI::Toggle* vibration = m_vibrationToggle.Get())
        vibration->SetIsOnWithoutNotify(vibrationOn);
    ShowState(m_vibrationState.Get(), vibrationOn);
    if (UI::Toggle* sound = m_soundToggle.Get())
        sound->SetIsOnWithoutNotify(soundOn);
    ShowState(m_soundState.Get(), soundOn);
    if (SettingsVolumeSlider* volume = m_volumeSlider.Get())
        volume->SetValueWithoutNotify(ComfortSettings::Volume());
}

// The early return protects the saved time scale. A second Open while paused would store 0, and
// Close would then restore 0 and leave the game stopped. The controls are refreshed before the
// panel appears, so changes made elsewhere since the last time are shown.
void SettingsPanel::Open()
{
    if (m_isOpen)
        return;
    m_isOpen = true;
    ShowStoredSettings();
    if (GameObject* panel = m_panel.Get())
        panel->SetActive(true);
    if (m_pauseWhileOpen)
    {
        m_timeScaleBeforeOpen = Time::TimeScale();
        Time::SetTimeScale(0.0f);
    }
}

// Puts back the scale found at opening rather than 1, so a game running at 0.5 returns to 0.5.
// Without the guard, a Close with no Open before it would overwrite the current scale with an old
// one.
void SettingsPanel::Close()
{
    if (!m_isOpen)
        return;
    m_isOpen = false;
    if (GameObject* panel = m_panel.Get())
        panel->SetActive(false);
    if (m_pauseWhileOpen)
        Time::SetTimeScale(m_timeScaleBeforeOpen);
}

// The time scale is global and outlives this component, so it has to be restored here if the panel
// is still open. Clearing the flag makes a later Close do nothing.
void SettingsPanel::OnDestroy()
{
    if (m_isOpen && m_pauseWhileOpen)
        Time::SetTimeScale(m_timeScaleBeforeOpen);
    m_isOpen = false;
}

} // namespace Pellora
