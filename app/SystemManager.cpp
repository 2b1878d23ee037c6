/*
 * Starts the application's services and drives the per-frame step. Create() adds the component;
 * its Awake builds the persistent group, sets up the heap figures and screen metrics, then creates
 * the services and parents them to the group. Update samples memory, refreshes the metrics and
 * runs the optional callback, in that order. The heap figures and the metrics are static state, so
 * their getters need no instance.
 */
#include "app/SystemManager.h"

// [SECTION] Creation and start-up
// [SECTION] Per-frame step and heap window
// [SECTION] Screen metrics and system canvas

#include "app/RenderManager.h"
#include "app/ScreenMetrics.h"
#include "app/SystemCanvas.h"
#include "app/input/InputManager.h"
#include "app/services/FadeManager.h"
#include "app/services/LocalSaveData.h"
#include "app/services/LocalizeTextManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Memory.h"
#include "platform/core/runtime/Screen.h"
#include "platform/core/time/Time.h"

#include <string>

namespace BaseSystem
{

namespace
{
Platform::Handle<SystemManager> s_instance;
int64_t s_gcMinUseMemorySize = 0;
int64_t s_gcMaxUseMemorySize = 0;
float s_gcCheckTime = 0.0f;
} // namespace

// ---------------------------------------------------------------------------
// [SECTION] Creation and start-up
// ---------------------------------------------------------------------------

SystemManager& SystemManager::Create()
{
    // A second call returns the live manager, so the services are not created twice.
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
    // Looks itself up by name to put its own object under the group as well.
    AddToSystemGroup(Platform::GameObject::Find(GetGameObject().Name()));

    // Must precede the first Update: against the initial minimum of 0, no amount of used memory
    // would count as lower.
    ResetGcMemoryProfile();
    m_doUpdate = nullptr;

    // The base size recorded here is the divisor in UpdateScreenSize, so this order matters; the
    // services below then find the metrics filled in.
    ScreenMetrics::RecordStartSizes();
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
    // With no object or no group the call does nothing, so a Find that returns nullptr costs just
    // the parenting.
    if (!object || !group)
        return;
    object->GetTransform().SetParent(&group->GetTransform(), true);
    // Children go wherever the persistent group goes; mark the new one too.
    group->DontDestroyOnLoad();
}

bool SystemManager::IsExistSceneNode(std::string_view name)
{
    // The view is copied into a std::string for the concatenation: "Menu" is looked up as
    // "Olvex/Menu".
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
    // The reset comes before the sampling, so the new window already holds this frame's usage when
    // Update ends.
    if (s_gcCheckTime > GC_CHECK_WINDOW)
        ResetGcMemoryProfile();
    int64_t used = Platform::Memory::AllocatedBytes();
    if (s_gcMaxUseMemorySize < used)
        s_gcMaxUseMemorySize = used;
    // A separate test, not an else: after a reset the first sample has to set both bounds. With 50
    // MB in use the maximum rises from 0 to 50 MB, and the minimum drops to it from GC_MIN_START
    // if that is higher.
    if (used < s_gcMinUseMemorySize)
        s_gcMinUseMemorySize = used;

    // Runs ahead of the callback, so that the callback sees this frame's screen size.
    UpdateScreenSize();

    if (m_doUpdate)
        m_doUpdate();
}

// ---------------------------------------------------------------------------
// [SECTION] Screen metrics and system canvas
// ---------------------------------------------------------------------------

Platform::Vec2 SystemManager::NativeScreenSize()
{
    return ScreenMetrics::NativeScreenSize();
}
Platform::Vec2 SystemManager::BaseScreenSize()
{
    return ScreenMetrics::BaseScreenSize();
}
void SystemManager::SetBaseScreenSize(Platform::Vec2 size)
{
    // Shows in the derived metrics at the next frame step; a render manager that has already
    // started keeps its old mapping.
    ScreenMetrics::SetBaseScreenSize(size);
}
Platform::Vec2 SystemManager::BaseScreenHalfSize()
{
    return ScreenMetrics::BaseScreenHalfSize();
}
float SystemManager::BaseAspect()
{
    return ScreenMetrics::BaseAspect();
}
void SystemManager::SetBaseAspect(float aspect)
{
    // Holds until the next frame step recomputes the aspect from the base size.
    ScreenMetrics::SetBaseAspect(aspect);
}
Platform::Vec2 SystemManager::ScreenSize()
{
    return ScreenMetrics::ScreenSize();
}
Platform::Vec2 SystemManager::ScreenHalfSize()
{
    return ScreenMetrics::ScreenHalfSize();
}
float SystemManager::ScreenAspect()
{
    return ScreenMetrics::ScreenAspect();
}
Platform::Vec2 SystemManager::AdjustScale()
{
    return ScreenMetrics::AdjustScale();
}
Platform::Vec2 SystemManager::AdjustInvScale()
{
    return ScreenMetrics::AdjustInvScale();
}
float SystemManager::AdjustScaleValue()
{
    return ScreenMetrics::AdjustScaleValue();
}
float SystemManager::AdjustScaleInvValue()
{
    return ScreenMetrics::AdjustScaleInvValue();
}
Platform::UI::Canvas* SystemManager::systemCanvas()
{
    return SystemCanvas::Canvas();
}

void SystemManager::UpdateScreenSize()
{
    ScreenMetrics::Update();
}

OverPermissionAspectResult SystemManager::CheckOverPermissionAspectRatio() const
{
    // Reads the platform directly and compares unrounded quotients: 1080 × 2400 gives w / h = 0.45
    // and h / w = 2.22. A ratio equal to its limit passes, and a 0 × 0 screen gives NaN, which
    // fails both tests and yields None.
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
    AddToSystemGroup(&SystemCanvas::Create());
}

} // namespace BaseSystem
