#pragma once
#include "platform/core/objects/Component.h"
#include "platform/core/objects/Handle.h"
#include "platform/core/tasks/Task.h"
#include "platform/math/Rgba.h"

namespace Platform::UI
{
class Image;
}

namespace BaseSystem
{

/// The screen fader: covers the whole screen with one coloured image on the
/// system canvas and animates its alpha on unscaled time: a fade-out goes from
/// clear to opaque, a fade-in from opaque to clear. One fade at a time; a new
/// request stops the running one and starts from its own start alpha. Created
/// once at start-up by SystemManager; lives for the whole run.
class FadeManager final : public Platform::Component
{
public:
    static constexpr float DEFAULT_FADE_TIME = 0.5f;

    /// The fader, or nullptr before Create().
    static FadeManager* instance();
    /// Makes the object "FadeManager" with the fader (its image "Fade" on the system canvas) once.
    static FadeManager& Create();

    /// The image's colour, alpha included; opaque black without an image.
    Platform::Rgba fadeColor() const;
    /// Sets the cover's red, green and blue; the image's alpha stays.
    void SetFadeColor(Platform::Rgba color);

    /// Starts a fade from alpha 1 to 0 over `time` seconds (≤ 0: at once).
    void FadeIn(float time = DEFAULT_FADE_TIME);
    void FadeIn(Platform::Rgba color, float time = DEFAULT_FADE_TIME);
    /// Starts a fade from alpha 0 to 1 over `time` seconds (≤ 0: at once).
    void FadeOut(float time = DEFAULT_FADE_TIME);
    void FadeOut(Platform::Rgba color, float time = DEFAULT_FADE_TIME);
    /// A task for the caller to run and wait on: requests the fade-in, then ends
    /// once no fade runs (including one that replaced it).
    Platform::Task Co_FadeIn(float time = DEFAULT_FADE_TIME);
    Platform::Task Co_FadeIn(Platform::Rgba color, float time = DEFAULT_FADE_TIME);
    /// The same for the fade-out.
    Platform::Task Co_FadeOut(float time = DEFAULT_FADE_TIME);
    Platform::Task Co_FadeOut(Platform::Rgba color, float time = DEFAULT_FADE_TIME);

    /// Stops the running fade; the image keeps its colour and enabled state.
    void Stop();
    /// Stop(), then a transparent black, disabled image.
    void Reset();
    /// Whether a fade task runs.
    bool IsFading() const;
    /// Whether the cover's alpha is above 0 (enabled or not).
    bool IsDisp() const;
    /// The full-screen image (nullptr once gone).
    Platform::UI::Image* FadeImage() const;

    /// Creates the image under the system canvas and clears it (inside Create).
    void Awake() override;

private:
    Platform::Task Co_Fade(float start, float end, float time);
    Platform::Task Co_Wait(bool fadeIn, bool hasColor, Platform::Rgba color, float time);
    void StartFade(float start, float end, float time);
    void SetEnableImage(bool isEnable);
    void SetImageColor(Platform::Rgba color);

    const Platform::Rgba DEFAULT_FADE_COLOR{0.0f, 0.0f, 0.0f, 1.0f};
    Platform::Handle<Platform::UI::Image> m_fadeImage;
    Platform::TaskHandle m_fadeTask;
};

} // namespace BaseSystem
