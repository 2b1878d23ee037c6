#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/core/objects/Handle.h"

#include <vector>

namespace Platform::UI
{
class Image;
}

namespace Pellora
{

/// The logo scene's sequence: the logo images fade in, stay, fade out, then
/// the game scene loads. Changes only the images' own alpha.
class LogoScene : public Platform::Component
{
public:
    /// Length of each fade, in seconds of unscaled time.
    static constexpr float FADE_TIME = 1.0f;
    /// Time the logo stays fully visible, in seconds.
    static constexpr float WAIT_TIME = 3.0f;
    /// Scene loaded at the end.
    static constexpr const char* NEXT_SCENE_NAME = "Game";

    /// Sets the alpha of every image, keeping red, green and blue.
    void SetImagesAlpha(float alpha);
    /// Fades every image from `startAlpha` to `endAlpha` in `span` seconds; the first frame shows
    /// `startAlpha`, the last exactly `endAlpha`.
    Platform::Task CoFadeImages(float startAlpha, float endAlpha, float span);
    /// Fade in, wait, fade out, load NEXT_SCENE_NAME.
    Platform::Task CoSequence();

    /// Makes the logo invisible from the first rendered frame.
    void Awake() override;
    /// Starts the sequence.
    void Start() override;

    static void Describe(Platform::TypeBuilder<LogoScene>& t);

private:
    std::vector<Platform::Handle<Platform::UI::Image>> m_images;
};

} // namespace Pellora
