#include "app/SystemManager.h"

// [SECTION] Creation and start-up
// [SECTION] Per-frame step and heap window
// [SECTION] Screen metrics and system canvas

#include "app/AppEnv.h"
#include "app/RenderManager.h"
#include "app/input/InputManager.h"
#include "app/services/FadeManager.h"
#include "app/services/LocalSaveData.h"
#include "app/services/LocalizeTextManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Memory.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"

#include <cmath>
#include <string>

namespace BaseSystem
{

namespace
{
Platform::Handle<SystemManager> s_instance;
Platform::Handle<Platform::UI::Canvas> s_systemCanvas;

struct Metrics
{
    Platform::Vec2 nativeScreenSize;
    Platform::Vec2 baseScreenSize;
    Platform::Vec2 baseScreenHalfSize;
    float baseAspect = 0.0f;
    Platform::Vec2 screenSize;
    Platform::Vec2 screenHalfSize;
    float screenAspect = 0.0f;
    Platform::Vec2 adjustScale;
    Platform::Vec2 adjustInvScale;
    float adjustScaleValue = 0.0f;
    float adjustScaleInvValue = 0.0f;
};
Metrics s_metrics;

int64_t s_gcMinUseMemorySize = 0;
int64_t s_gcMaxUseMemorySize = 0;
float s_gcCheckTime = 0.0f;

constexpr Platform::Vec2 BASE_SCREEN_SIZE{AppEnv::BaseWidth, AppEnv::BaseHeight};
// The system canvas is laid out for a portrait phone, independent of the base screen.
constexpr Platform::Vec2 SYSTEM_CANVAS_REFERENCE{720.0f, 1280.0f};

Platform::Vec2 CurrentScreenSize()
{
    return {static_cast<float>(Platform::Screen::Width()), static_cast<float>(Platform::Screen::Height())};
}
} // namespace

// ---------------------------------------------------------------------------
// [SECTION] Creation and start-up
// ---------------------------------------------------------------------------

SystemManager& SystemManager::Create()
{
    if (SystemManager* live = s_instance.Get())
        return *live;
    Platform::GameObject& object = Platform::GameObject::Create("SystemManager");
    SystemManager& manager = object.AddComponent<SystemManager>();
    // Set only now: the services must not rely on Instance() while they are created.
    s_instance = manager;
    return manager;
}

SystemManager* SystemManager::Instance()
{
    return s_instance.Get();
}

void SystemManager::Awake()
{
    GetGameObject().DontDestroyOnLoad();
    Platform::Application::SetTargetFrameRate(60);

    Platform::GameObject& group = Platform::GameObject::Create("BaseSystem");
    m_systemGroupObject = group;
    group.DontDestroyOnLoad();
    AddToSystemGroup(Platform::GameObject::Find(GetGameObject().Name()));

    ResetGcMemoryProfile();
    m_doUpdate = nullptr;

    s_metrics.nativeScreenSize = CurrentScreenSize();
    s_metrics.baseScreenSize = BASE_SCREEN_SIZE;
    UpdateScreenSize();

    AddToSystemGroup(&MirvoLib::LocalSaveData::Create().GetGameObject());
    AddToSystemGroup(&InputManager::Create().GetGameObject());
    AddToSystemGroup(&RenderManager::Create().GetGameObject());
    CreateSystemCanvas();
    // The fader puts its image on the system canvas, so the canvas comes first.
    AddToSystemGroup(&FadeManager::Create().GetGameObject());
    AddToSystemGroup(&LocalizeTextManager::Create());
}

void SystemManager::AddToSystemGroup(Platform::GameObject* object)
{
    Platform::GameObject* group = m_systemGroupObject.Get();
    if (!object || !group)
        return;
    object->GetTransform().SetParent(&group->GetTransform(), true);
    // Children go wherever the persistent group goes; mark the new one too.
    group->DontDestroyOnLoad();
}

bool SystemManager::IsExistSceneNode(std::string_view name)
{
    return Platform::GameObject::Find("Olvex/" + std::string(name)) != nullptr;
}

// ---------------------------------------------------------------------------
// [SECTION] Per-frame step and heap window
// ---------------------------------------------------------------------------

int64_t SystemManager::gcMinUseMemorySize()
{
    return s_gcMinUseMemorySize;
}
int64_t SystemManager::gcMaxUseMemorySize()
{
    return s_gcMaxUseMemorySize;
}

void SystemManager::ResetGcMemoryProfile()
{
    s_gcCheckTime = 0.0f;
    s_gcMinUseMemorySize = GC_MIN_START;
    s_gcMaxUseMemorySize = 0;
}

void SystemManager::Update()
{
    // Scaled time: the window stops closing while the game is paused.
    s_gcCheckTime += Platform::Time::DeltaTime();
    if (s_gcCheckTime > GC_CHECK_WINDOW)
        ResetGcMemoryProfile();
    int64_t used = Platform::Memory::AllocatedBytes();
    if (s_gcMaxUseMemorySize < used)
        s_gcMaxUseMemorySize = used;
    if (used < s_gcMinUseMemorySize)
        s_gcMinUseMemorySize = used;

    UpdateScreenSize();

    if (m_doUpdate)
        m_doUpdate();
}

// ---------------------------------------------------------------------------
// [SECTION] Screen metrics and system canvas
// ---------------------------------------------------------------------------

Platform::Vec2 SystemManager::NativeScreenSize()
{
    return s_metrics.nativeScreenSize;
}
Platform::Vec2 SystemManager::BaseScreenSize()
{
    return s_metrics.baseScreenSize;
}
void SystemManager::SetBaseScreenSize(Platform::Vec2 size)
{
    s_metrics.baseScreenSize = size;
}
Platform::Vec2 SystemManager::BaseScreenHalfSize()
{
    return s_metrics.baseScreenHalfSize;
}
float SystemManager::BaseAspect()
{
    return s_metrics.baseAspect;
}
void SystemManager::SetBaseAspect(float aspect)
{
    s_metrics.baseAspect = aspect;
}
Platform::Vec2 SystemManager::ScreenSize()
{
    return s_metrics.screenSize;
}
Platform::Vec2 SystemManager::ScreenHalfSize()
{
    return s_metrics.screenHalfSize;
}
float SystemManager::ScreenAspect()
{
    return s_metrics.screenAspect;
}
Platform::Vec2 SystemManager::AdjustScale()
{
    return s_metrics.adjustScale;
}
Platform::Vec2 SystemManager::AdjustInvScale()
{
    return s_metrics.adjustInvScale;
}
float SystemManager::AdjustScaleValue()
{
    return s_metrics.adjustScaleValue;
}
float SystemManager::AdjustScaleInvValue()
{
    return s_metrics.adjustScaleInvValue;
}
Platform::UI::Canvas* SystemManager::systemCanvas()
{
    return s_systemCanvas.Get();
}

float SystemManager::RoundToHundredths(float q)
{
    // nearbyint rounds in the current mode, round-to-nearest-even: 112.5 -> 112.
    float hundredths = q * 100.0f;
    return std::nearbyint(hundredths) / 100.0f;
}

void SystemManager::UpdateScreenSize()
{
    Metrics& m = s_metrics;
    m.baseScreenHalfSize = m.baseScreenSize * 0.5f;
    m.baseAspect = RoundToHundredths(m.baseScreenSize.x / m.baseScreenSize.y);
    m.screenSize = CurrentScreenSize();
    m.screenHalfSize = m.screenSize * 0.5f;
    m.screenAspect = RoundToHundredths(m.screenSize.x / m.screenSize.y);
    m.adjustScale = {m.screenSize.x / m.baseScreenSize.x, m.screenSize.y / m.baseScreenSize.y};
    m.adjustInvScale = {1.0f / m.adjustScale.x, 1.0f / m.adjustScale.y};
    // A failed comparison (a zero-sized screen gives NaN) counts as not wider.
    if (m.baseAspect < m.screenAspect)
    {
        AppEnv::letterBoxDirection = AppEnv::LetterBoxDirection::LeftRight;
        m.adjustScaleValue = m.adjustScale.x;
    }
    else
    {
        AppEnv::letterBoxDirection = AppEnv::LetterBoxDirection::TopBottom;
        m.adjustScaleValue = m.adjustScale.y;
    }
    m.adjustScaleInvValue = 1.0f / m.adjustScaleValue;
}

OverPermissionAspectResult SystemManager::CheckOverPermissionAspectRatio() const
{
    float w = static_cast<float>(Platform::Screen::Width());
    float h = static_cast<float>(Platform::Screen::Height());
    if (w / h > PERMISSION_H_DIV_V_ASPECT_RATIO)
        return OverPermissionAspectResult::HdivV;
    if (h / w > PERMISSION_V_DIV_H_ASPECT_RATIO)
        return OverPermissionAspectResult::VdivH;
    return OverPermissionAspectResult::None;
}

void SystemManager::CreateSystemCanvas()
{
    using namespace Platform::UI;
    Platform::GameObject& object = Platform::GameObject::Create("SystemCanvas");
    Canvas& canvas = object.AddComponent<Canvas>();
    s_systemCanvas = canvas;
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution(SYSTEM_CANVAS_REFERENCE);
    object.AddComponent<GraphicRaycaster>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(SYSTEM_CANVAS_SORT_ORDER);
    AddToSystemGroup(&object);
}

} // namespace BaseSystem
