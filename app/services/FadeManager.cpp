/*
 * Drives the alpha of one full-screen image from a single coroutine. The fade requests end in
 * StartFade, which stops the running task and starts Co_Fade; the Co_FadeIn and Co_FadeOut tasks
 * request a fade in the same way and then poll IsFading frame by frame. The image itself holds the
 * current colour, and the task handle tells whether a fade is under way. The image is looked up
 * through its handle at each use, so the setters do nothing once it is gone.
 */
#include "app/services/FadeManager.h"

#include "app/SystemCanvas.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace BaseSystem
{

namespace
{
Platform::Handle<FadeManager> s_instance;
} // namespace

FadeManager* FadeManager::instance()
{
    return s_instance.Get();
}

FadeManager& FadeManager::Create()
{
    if (FadeManager* live = s_instance.Get())
        return *live;
    Platform::GameObject& object = Platform::GameObject::Create("FadeManager");
    FadeManager& fader = object.AddComponent<FadeManager>();
    s_instance = fader;
    return fader;
}

void FadeManager::Awake()
{
    Platform::GameObject& fade = Platform::GameObject::Create("Fade");
    if (Platform::UI::Canvas* canvas = SystemCanvas::Canvas())
        fade.GetTransform().SetParent(&canvas->GetTransform(), true);
    else
        Platform::Log::Warning("FadeManager: there is no system canvas yet; the fade image is not drawn "
                               "(create the fader through SystemManager)");
    Platform::UI::Image& image = fade.AddComponent<Platform::UI::Image>();
    image.GetRectTransform().StretchToParent();
    m_fadeImage = image;
    // Works through m_fadeImage, so the handle has to be set first; leaves the image clear and
    // disabled.
    Reset();
}

Platform::UI::Image* FadeManager::FadeImage() const
{
    return m_fadeImage.Get();
}

Platform::Rgba FadeManager::fadeColor() const
{
    if (const Platform::UI::Image* image = m_fadeImage.Get())
        return image->Color();
    return DEFAULT_FADE_COLOR;
}

void FadeManager::SetFadeColor(Platform::Rgba color)
{
    Platform::UI::Image* image = m_fadeImage.Get();
    if (!image)
        return;
    // Keeps the image's alpha in place of the argument's, so a change of colour neither covers nor
    // uncovers the screen.
    color.a = image->Color().a;
    image->SetColor(color);
}

void FadeManager::SetImageColor(Platform::Rgba color)
{
    if (Platform::UI::Image* image = m_fadeImage.Get())
        image->SetColor(color);
}

void FadeManager::SetEnableImage(bool isEnable)
{
    if (Platform::UI::Image* image = m_fadeImage.Get())
        image->SetEnabled(isEnable);
}

void FadeManager::FadeIn(float time)
{
    StartFade(1.0f, 0.0f, time);
}

void FadeManager::FadeIn(Platform::Rgba color, float time)
{
    // Has to come before the fade starts, because Co_Fade reads the colour once at its beginning.
    SetFadeColor(color);
    FadeIn(time);
}

void FadeManager::FadeOut(float time)
{
    StartFade(0.0f, 1.0f, time);
}

void FadeManager::FadeOut(Platform::Rgba color, float time)
{
    SetFadeColor(color);
    FadeOut(time);
}

void FadeManager::StartFade(float start, float end, float time)
{
    // Two tasks would otherwise write the same alpha in turn. The new fade does not pick up the
    // present alpha: a fade-out that interrupts a fade-in at 0.6 begins at 0.
    Stop();
    m_fadeTask = StartCoroutine(Co_Fade(start, end, time));
}

Platform::Task FadeManager::Co_Fade(float start, float end, float time)
{
    float elapsed = 0.0f;
    // The colour is taken once; a change of fadeColor during the fade is overwritten.
    Platform::Rgba c = fadeColor();
    SetEnableImage(true);
    while (elapsed < time)
    {
        // A fade-out of 0.5 s has alpha 0 + 1 × 0.1 / 0.5 = 0.2 after 0.1 s. A time of 0 never
        // gets here, so the division is by a positive number.
        c.a = start + (end - start) * elapsed / time;
        SetImageColor(c);
        // Unscaled: fades keep their speed while the game is paused or slowed.
        elapsed += Platform::Time::UnscaledDeltaTime();
        co_await Platform::WaitForNextFrame{};
    }
    // The last step in the loop lies short of the end value, so it is set exactly here.
    c.a = end;
    SetImageColor(c);
    // The exact comparison holds because the callers pass the literals 0 and 1. An opaque image
    // stays enabled to go on covering the screen.
    if (end == 0.0f)
        SetEnableImage(false);
    m_fadeTask.Reset();
}

Platform::Task FadeManager::Co_Wait(bool fadeIn, bool hasColor, Platform::Rgba color, float time)
{
    // Runs on the caller's component; the fader may in principle be gone after a wait.
    Platform::Handle<FadeManager> self(this);
    if (hasColor)
        SetFadeColor(color);
    if (fadeIn)
        FadeIn(time);
    else
        FadeOut(time);
    // The handle is tested before the member call, since the wait may outlive the fader.
    while (self && self->IsFading())
        co_await Platform::WaitForNextFrame{};
}

Platform::Task FadeManager::Co_FadeIn(float time)
{
    // The empty colour is only a filler; hasColor = false keeps Co_Wait from applying it.
    return Co_Wait(true, false, {}, time);
}
Platform::Task FadeManager::Co_FadeIn(Platform::Rgba color, float time)
{
    return Co_Wait(true, true, color, time);
}
Platform::Task FadeManager::Co_FadeOut(float time)
{
    return Co_Wait(false, false, {}, time);
}
Platform::Task FadeManager::Co_FadeOut(Platform::Rgba color, float time)
{
    return Co_Wait(false, true, color, time);
}

void FadeManager::Stop()
{
    if (m_fadeTask.IsRunning())
        StopCoroutine(m_fadeTask);
    m_fadeTask.Reset();
}

void FadeManager::Reset()
{
    // Comes first, or a running fade would write its own colour over the cleared one at its next
    // step.
    Stop();
    SetImageColor({DEFAULT_FADE_COLOR.r, DEFAULT_FADE_COLOR.g, DEFAULT_FADE_COLOR.b, 0.0f});
    SetEnableImage(false);
}

bool FadeManager::IsFading() const
{
    return m_fadeTask.IsRunning();
}

bool FadeManager::IsDisp() const
{
    return fadeColor().a > 0.0f;
}

} // namespace BaseSystem
