#pragma once
#include "platform/core/data/ComponentRegistry.h"

namespace Platform::UI
{
class Button;
class Text;
class Toggle;
} // namespace Platform::UI

namespace Pellora
{

class SettingsVolumeSlider;

/// The comfort settings on the HUD: a small button opens a panel with a
/// vibration switch, a sound switch and a volume slider; a close button hides
/// it again. Every change goes straight to ComfortSettings (and so to the save
/// store and the mixer). Each switch also spells its state ("ON", "OFF"), so
/// it never rests on colour alone. While the panel is open the round is paused.
class SettingsPanel : public Platform::Component
{
public:
    /// First frame: hides the panel, shows the stored settings, listens to the controls.
    void Start() override;
    /// Leaves no pause behind when the scene goes while the panel is open.
    void OnDestroy() override;

    /// Shows the panel (and pauses the round when set to).
    void Open();
    /// Hides the panel and lets the round go on.
    void Close();
    /// Whether the panel is shown.
    bool IsOpen() const { return m_isOpen; }

    static void Describe(Platform::TypeBuilder<SettingsPanel>& t);

private:
    void ShowStoredSettings();
    static void ShowState(Platform::UI::Text* label, bool on);

    Platform::Handle<Platform::UI::Button> m_openButton;
    Platform::Handle<Platform::UI::Button> m_closeButton;
    Platform::Handle<Platform::GameObject> m_panel;
    Platform::Handle<Platform::UI::Toggle> m_vibrationToggle;
    Platform::Handle<Platform::UI::Text> m_vibrationState;
    Platform::Handle<Platform::UI::Toggle> m_soundToggle;
    Platform::Handle<Platform::UI::Text> m_soundState;
    Platform::Handle<SettingsVolumeSlider> m_volumeSlider;
    bool m_pauseWhileOpen = true;
    bool m_isOpen = false;
    float m_timeScaleBeforeOpen = 1.0f;
};

} // namespace Pellora
