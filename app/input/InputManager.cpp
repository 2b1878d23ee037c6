/*
 * Turns touches or mouse buttons into per-finger records once a frame and answers queries from
 * them. Update filters the accelerometer and then takes either the touch or the mouse path; both
 * fill the same records, active list and pinch values, so callers need not know which device is in
 * use. The queries only read that state, so their answers date from the last Update. Awake has to
 * run before any of this, since both paths use the records it allocates without a null check.
 */
#include "app/input/InputManager.h"

#include "platform/core/engine/Engine.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Handle.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Assert.h"
#include "platform/core/runtime/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

using Platform::RectF;
using Platform::Vec2;
using Platform::Vec3;

namespace BaseSystem
{

namespace
{
// A handle, not an owner: once the manager is gone it yields nullptr, and the next Create() builds
// a new one.
Platform::Handle<InputManager> s_instance;
} // namespace

InputManager::InputManager() = default;
InputManager::~InputManager() = default;

InputManager* InputManager::instance()
{
    return s_instance.Get();
}

InputManager& InputManager::Create()
{
    if (InputManager* live = s_instance.Get())
        return *live;
    Platform::GameObject& object = Platform::GameObject::Create("InputManager");
    InputManager& manager = object.AddComponent<InputManager>();
    // Assigned after AddComponent, inside which Awake runs, so instance() still gives nullptr
    // during Awake.
    s_instance = Platform::Handle<InputManager>(manager);
    return manager;
}

void InputManager::Awake()
{
    GetGameObject().DontDestroyOnLoad();
    // A record's index is its finger id, which lets the lookups index the array directly.
    for (int k = 0; k < FINGER_COUNT; ++k)
        m_touchInfoRecords[static_cast<size_t>(k)] = std::make_unique<TouchInfoRecord>(k, RECORD_FRAME_SIZE);
    // The input system polls only once it exists; make sure it does from the next frame on.
    Platform::Engine::Current().GetSystem<Platform::InputSystem>();
}

void InputManager::Start()
{
    // Without this the filter would start from its initial value and take seconds to creep up to
    // the real reading.
    m_lowPassAcceleration = Platform::Input::Acceleration();
}

void InputManager::Update()
{
    // Once per frame whatever the frame's length: the filter assumes 60 readings a second.
    const Vec3 reading = Platform::Input::Acceleration();
    // Moves 1/60 of the remaining gap each frame: after a jump from 0 to 1 the value is about
    // 0.017 after one frame and about 0.63 after sixty.
    m_lowPassAcceleration =
        m_lowPassAcceleration + (reading - m_lowPassAcceleration) * LOW_PASS_FILTER_FACTOR;

    if (Platform::Application::IsMobilePlatform())
        UpdateTouches();
    else
        UpdateMouse();
}

void InputManager::UpdateTouches()
{
    const std::vector<Platform::Touch>& touches = Platform::Input::CurrentFrame().touches;
    m_touchCount = 0;
    for (int k = 0; k < FINGER_COUNT; ++k)
    {
        TouchInfoRecord& record = *m_touchInfoRecords[static_cast<size_t>(k)];
        // Looked up by id because a finger's place in the platform's list need not match its id.
        // Touches with ids of 4 and above match no record and are ignored.
        auto found = std::find_if(touches.begin(), touches.end(),
                                  [k](const Platform::Touch& t) { return t.fingerId == k; });
        if (found == touches.end())
        {
            record.UpdateReleased();
            continue;
        }
        record.Update(found->phase, found->position);
        // Taken after Update so that it points at the sample just recorded. The list is packed:
        // with fingers 1 and 3 down, entry 0 is finger 1 and entry 1 is finger 3.
        m_touchInfoList[static_cast<size_t>(m_touchCount)] = &record.FindRecentInfo(0);
        ++m_touchCount;
    }
    // Clears the pointers left over from frames with more touches.
    for (int i = m_touchCount; i < FINGER_COUNT; ++i)
        m_touchInfoList[static_cast<size_t>(i)] = nullptr;

    if (m_touchCount < 2)
    {
        m_isPinch = false;
        m_pinchRatio = 1.0f;
        m_pinchDelta = 0.0f;
        return;
    }
    // The pinch is measured between the two lowest active finger ids; further fingers do not
    // affect it.
    const float length = Vec2::Distance(GetTouchInfo(0)->position(), GetTouchInfo(1)->position());
    m_pinchCurrentLength = length;
    if (!m_isPinch && length <= 0.0f)
    {
        // Two touches on one pixel have no length to compare against; the
        // pinch begins once they are apart, so the ratio never becomes 0/0.
        m_pinchRatio = 1.0f;
        m_pinchDelta = 0.0f;
        return;
    }
    // Saved before the ratio is overwritten. Starting at 200 pixels, a move from 240 to 300 takes
    // the ratio from 1.2 to 1.5, a delta of 0.3. In the first frame of a pinch both ratios are 1,
    // so the delta is 0.
    float previousRatio = m_pinchRatio;
    if (!m_isPinch)
    {
        m_pinchStartLength = length;
        previousRatio = 1.0f;
    }
    m_isPinch = true;
    m_pinchRatio = length / m_pinchStartLength;
    m_pinchDelta = m_pinchRatio - previousRatio;
}

void InputManager::UpdateMouse()
{
    m_touchCount = 0;
    TouchInfoRecord& record = *m_touchInfoRecords[0];
    const Vec2 position = Platform::Input::MousePosition();
    // A held button is recorded as Stationary even while the mouse moves; the movement shows only
    // in the position passed along.
    bool active = true;
    // A press and a release in the same frame count as a press.
    if (Platform::Input::GetMouseButtonDown(0))
        record.Update(Platform::TouchPhase::Began, position);
    else if (Platform::Input::GetMouseButtonUp(0))
        record.Update(Platform::TouchPhase::Ended, position);
    else if (Platform::Input::GetMouseButton(0))
        record.Update(Platform::TouchPhase::Stationary, position);
    else
    {
        record.UpdateReleased();
        active = false;
    }
    if (active)
    {
        m_touchInfoList[0] = &record.FindRecentInfo(0);
        m_touchCount = 1;
    }
    for (int i = m_touchCount; i < FINGER_COUNT; ++i)
        m_touchInfoList[static_cast<size_t>(i)] = nullptr;

    // Either button enables the wheel, but only the left one makes a touch, so a pinch can be
    // active here with a touch count of 0.
    if (Platform::Input::GetMouseButton(0) || Platform::Input::GetMouseButton(1))
    {
        if (!m_isPinch)
        {
            m_pinchRatio = 1.0f;
            m_pinchDelta = 0.0f;
        }
        m_isPinch = true;
        const float wheel = Platform::Input::GetAxis("Mouse ScrollWheel");
        // The wheel adds up instead of scaling: two frames of 0.1 take the ratio from 1 to 0.9 and
        // then 0.8, with a delta of -0.1 each time.
        m_pinchRatio -= wheel;
        m_pinchDelta = -wheel;
    }
    else
    {
        m_isPinch = false;
        m_pinchRatio = 1.0f;
        m_pinchDelta = 0.0f;
    }
}

const TouchInfo* InputManager::GetTouchInfo(int order) const
{
    // Checked against the active count, not FINGER_COUNT, because order is a place in the packed
    // list and not a finger id.
    if (order < 0 || order >= m_touchCount)
        return nullptr;
    return m_touchInfoList[static_cast<size_t>(order)];
}

const TouchInfoRecord* InputManager::GetTouchInfoRecord(int fingerId) const
{
    if (fingerId < 0 || fingerId >= FINGER_COUNT)
        return nullptr;
    return m_touchInfoRecords[static_cast<size_t>(fingerId)].get();
}

const TouchInfo* InputManager::GetCurrentTouchInfo(int fingerId) const
{
    const TouchInfoRecord* record = GetTouchInfoRecord(fingerId);
    return record ? &record->currentInfo() : nullptr;
}

const TouchInfo* InputManager::GetBeganTouchInfo(int fingerId) const
{
    const TouchInfoRecord* record = GetTouchInfoRecord(fingerId);
    return record ? &record->beganInfo() : nullptr;
}

const TouchInfo* InputManager::GetEndedTouchInfo(int fingerId) const
{
    const TouchInfoRecord* record = GetTouchInfoRecord(fingerId);
    return record ? &record->endedInfo() : nullptr;
}

const TouchInfo* InputManager::FindRecentTouchInfo(int fingerId, int frameFromLatest) const
{
    const TouchInfoRecord* record = GetTouchInfoRecord(fingerId);
    return record ? &record->FindRecentInfo(frameFromLatest) : nullptr;
}

const TouchInfoRecord* InputManager::GetFirstTouchInfoRecord() const
{
    const TouchInfoRecord* first = nullptr;
    for (const auto& record : m_touchInfoRecords)
    {
        PELLORA_ASSERT(record,
                       "a touch record missing: the manager allocates one per finger when it is created");
        if (!record || record->FindRecentInfo(0).IsIllegal())
            continue;
        // Strictly smaller only, so ties keep the lower finger id; an empty
        // began sample (id -1) wins over every real one.
        if (!first || record->beganInfo().id() < first->beganInfo().id())
            first = record.get();
    }
    return first;
}

// Gate shared by all the flick queries: they answer for the first touch alone, so another finger
// lifting while the first stays down gives no flick.
const TouchInfoRecord* InputManager::EndingFirstTouch() const
{
    const TouchInfoRecord* first = GetFirstTouchInfoRecord();
    if (!first || !first->FindRecentInfo(0).IsEnded())
        return nullptr;
    return first;
}

bool InputManager::IsFlick() const
{
    const TouchInfoRecord* first = EndingFirstTouch();
    return first && first->IsFlick(FLICK_FRAME, FLICK_DISTANCE_RATE);
}

bool InputManager::IsFlick(const Platform::UI::RectTransform& rt) const
{
    const TouchInfoRecord* first = EndingFirstTouch();
    return first && first->IsFlick(UiRectToScreenSpace(rt), FLICK_FRAME, FLICK_DISTANCE_RATE);
}

int InputManager::GetFlickAngleType(int divCount, bool isHalfOffset) const
{
    const TouchInfoRecord* first = EndingFirstTouch();
    if (!first)
        return -1;
    return first->GetFlickAngleType(divCount, FLICK_FRAME, FLICK_DISTANCE_RATE, isHalfOffset);
}

int InputManager::GetFlickAngleType(const Platform::UI::RectTransform& rt, int divCount,
                                    bool isHalfOffset) const
{
    const TouchInfoRecord* first = EndingFirstTouch();
    if (!first)
        return -1;
    return first->GetFlickAngleType(UiRectToScreenSpace(rt), divCount, FLICK_FRAME, FLICK_DISTANCE_RATE,
                                    isHalfOffset);
}

bool InputManager::GetFlickPosition(Vec2& start, Vec2& end) const
{
    // Cleared first so that a false return never leaves the caller's old values in place.
    start = {};
    end = {};
    const TouchInfoRecord* first = EndingFirstTouch();
    if (!first || !first->IsFlick(FLICK_FRAME, FLICK_DISTANCE_RATE))
        return false;
    // Looks as far back as the flick test may: with a ring of 5, min(5, 4) gives the sample 4
    // updates before the newest.
    start = first->FindRecentInfo(std::min(FLICK_FRAME, first->recentCapacity() - 1)).position();
    end = first->FindRecentInfo(0).position();
    return true;
}

RectF InputManager::UiRectToScreenSpace(const Platform::UI::RectTransform& rt)
{
    // On the screen the layout size times the world scale is the rectangle's
    // pixel size, and the world position is its pivot in pixels (bottom-left origin).
    const RectF screen = rt.ScreenRect();
    const Vec2 size(screen.width, screen.height);
    const Vec2 pivot = rt.Pivot();
    const Vec2 world(screen.x + size.x * pivot.x, screen.y + size.y * pivot.y);
    const float x = world.x - size.x * pivot.x;
    // Flips the vertical axis, giving the distance from the screen's top to the rectangle's top
    // edge. With height 792, y 100, size 50 and pivot 0.5, world.y is 125 and the result is 792 -
    // 125 - 25 = 642. The pivot cancels out on both axes.
    const float y = (static_cast<float>(Platform::Screen::Height()) - world.y) - size.y * (1.0f - pivot.y);
    return {x, y, size.x, size.y};
}

Vec3 InputManager::GetTrueAcceleration() const
{
    // Bypasses the filter, so it follows a sudden shake at once where the low-pass value lags
    // behind.
    return Platform::Input::Acceleration();
}

} // namespace BaseSystem
