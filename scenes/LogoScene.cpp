/*
 * Fades the logo images in, holds them, fades them out and then loads the next scene. Awake hides
 * the images, and Start launches CoSequence, which runs CoFadeImages twice and waits for each fade
 * to end.
 */
#include "scenes/LogoScene.h"

#include "platform/core/time/Time.h"
#include "platform/math/Mathf.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"

using namespace Platform;

namespace Pellora
{

void LogoScene::SetImagesAlpha(float alpha)
{
    for (const Handle<UI::Image>& handle : m_images)
    {
        UI::Image* image = handle.Get();
        if (!image)
            continue;
        // Only alpha is replaced, so each image keeps its own tint.
        Rgba color = image->Color();
        color.a = alpha;
        image->SetColor(color);
    }
}

Task LogoScene::CoFadeImages(float startAlpha, float endAlpha, float span)
{
    float time = 0.0f;
    while (time <= span)
    {
        // span 0 would divide by zero: such a fade is already at its end.
        float t = span > 0.0f ? Mathf::Clamp01(time / span) : 1.0f;
        // Fading 1 to 0 over a span of 0.5, a time of 0.125 gives t = 0.25 and alpha 0.75.
        SetImagesAlpha(startAlpha + (endAlpha - startAlpha) * t);
        // Unscaled: a paused or slowed game must not hold the logo.
        time += Time::UnscaledDeltaTime();
        co_await WaitForNextFrame{};
    }
    // The last pass of the loop usually stops short of t = 1, so the end value is set exactly
    // here.
    SetImagesAlpha(endAlpha);
}

Task LogoScene::CoSequence()
{
    co_await StartCoroutine(CoFadeImages(0.0f, 1.0f, FADE_TIME));
    co_await WaitForSeconds{WAIT_TIME};
    co_await StartCoroutine(CoFadeImages(1.0f, 0.0f, FADE_TIME));
    (void)SceneManager::LoadSceneAsync(NEXT_SCENE_NAME);
}

void LogoScene::Awake()
{
    SetImagesAlpha(0.0f);
}

void LogoScene::Start()
{
    StartCoroutine(CoSequence());
}

void LogoScene::Describe(TypeBuilder<LogoScene>& t)
{
    t.Field("m_images", &LogoScene::m_images);
}

} // namespace Pellora
