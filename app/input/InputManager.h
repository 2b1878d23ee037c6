#pragma once
#include "app/input/TouchInfo.h"
#include "app/input/TouchInfoRecord.h"
#include "platform/core/objects/Component.h"
#include "platform/math/RectF.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

#include <array>
#include <memory>

namespace Platform::UI
{
class RectTransform;
}

namespace BaseSystem
{

/// The app's input service. Every frame it feeds one touch record per finger
/// from the platform's touches (on phones) or from the mouse (elsewhere; record
/// 0 stands for the left button), lists the active touches, tracks a two-finger
/// pinch (the scroll wheel while a button is held, with a mouse) and low-pass
/// filters the accelerometer. Its flick queries concern the first touch and
/// answer only in the frame in which that touch ends. Created once at start-up
/// by SystemManager; survives scene loads.
class InputManager final : public Platform::Component
{
public:
    /// Fingers tracked (ids 0 to 3), and the size of the active-touch list.
    static constexpr int FINGER_COUNT = 4;
    /// Ring capacity of every touch record.
    static constexpr int RECORD_FRAME_SIZE = 5;
    /// Input constants kept with the others; nothing reads them.
    static constexpr float SWIPE_VELOCITY = 20.0f;
    static constexpr float SWIPE_DISTANCE = 100.0f;
    /// Updates back the flick test looks (the ring of 5 caps it at 4).
    static constexpr int FLICK_FRAME = 5;
    /// Minimum flick movement in screen diagonals.
    static constexpr float FLICK_DISTANCE_RATE = 0.05f;
    /// Assumed interval between accelerometer readings, in seconds.
    static constexpr float ACCELEROMETER_UPDATE_INTERVAL = 1.0f / 60.0f;
    /// Time constant of the accelerometer filter, in seconds.
    static constexpr float LOW_PASS_KERNEL_WIDTH_IN_SECONDS = 1.0f;
    /// Blend factor of the accelerometer filter per frame.
    static constexpr float LOW_PASS_FILTER_FACTOR =
        ACCELEROMETER_UPDATE_INTERVAL / LOW_PASS_KERNEL_WIDTH_IN_SECONDS;

    InputManager();
    ~InputManager() override;

    /// The live input manager, or nullptr before Create().
    static InputManager* instance();
    /// Creates the object "InputManager" with the service on the first call; later calls return it.
    static InputManager& Create();

    /// Entry `order` of this frame's active touches (in finger-id order), or nullptr.
    const TouchInfo* GetTouchInfo(int order) const;
    /// The record of finger 0..3, or nullptr.
    const TouchInfoRecord* GetTouchInfoRecord(int fingerId) const;
    const TouchInfo* GetCurrentTouchInfo(int fingerId) const;
    const TouchInfo* GetBeganTouchInfo(int fingerId) const;
    const TouchInfo* GetEndedTouchInfo(int fingerId) const;
    /// The finger's sample `frameFromLatest` updates back, or nullptr for a finger outside 0..3.
    const TouchInfo* FindRecentTouchInfo(int fingerId, int frameFromLatest) const;
    /// The earliest active touch (lowest finger id); nullptr when no finger is active.
    const TouchInfoRecord* GetFirstTouchInfoRecord() const;

    /// The first touch ends in this frame with a flick.
    bool IsFlick() const;
    /// The same, and the flick started inside the UI rectangle `rt`.
    bool IsFlick(const Platform::UI::RectTransform& rt) const;
    /// Direction sector of the first touch's flick; −1 when there is none.
    int GetFlickAngleType(int divCount, bool isHalfOffset) const;
    /// The same, only for flicks that started inside `rt`.
    int GetFlickAngleType(const Platform::UI::RectTransform& rt, int divCount, bool isHalfOffset) const;
    /// The first touch's flick start and end (top-left screen pixels); false and (0, 0) both without a flick.
    bool GetFlickPosition(Platform::Vec2& start, Platform::Vec2& end) const;
    /// The screen rectangle (top-left pixels) of a UI rectangle, taking world positions as pixels.
    static Platform::RectF UiRectToScreenSpace(const Platform::UI::RectTransform& rt);
    /// The accelerometer's reading of this frame, unfiltered.
    Platform::Vec3 GetTrueAcceleration() const;
    /// The low-pass filtered reading.
    Platform::Vec3 GetLowPassAcceleration() const { return m_lowPassAcceleration; }

    /// Active touches this frame (0 to FINGER_COUNT).
    int touchCount() const { return m_touchCount; }
    bool isPinch() const { return m_isPinch; }
    /// Current finger distance / distance at the start of the pinch (1 without a pinch).
    float pinchRatio() const { return m_pinchRatio; }
    /// Change of pinchRatio since the previous frame.
    float pinchDelta() const { return m_pinchDelta; }
    /// Finger distance in pixels when the pinch began.
    float pinchStartLength() const { return m_pinchStartLength; }
    /// Finger distance in pixels this frame.
    float pinchCurrentLength() const { return m_pinchCurrentLength; }
    /// pinchStartLength − pinchCurrentLength: positive while the fingers close.
    float pinchLength() const { return m_pinchStartLength - m_pinchCurrentLength; }

    /// Survives scene loads; creates the four records.
    void Awake() override;
    /// Starts the filter from the real reading.
    void Start() override;
    /// Accelerometer, then the touch or the mouse path, then the pinch.
    void Update() override;

private:
    void UpdateTouches();
    void UpdateMouse();
    /// The first touch if it ends in this frame, else nullptr.
    const TouchInfoRecord* EndingFirstTouch() const;

    std::array<std::unique_ptr<TouchInfoRecord>, FINGER_COUNT> m_touchInfoRecords;
    int m_touchCount = 0;
    bool m_isPinch = false;
    float m_pinchRatio = 1.0f;
    float m_pinchDelta = 0.0f;
    float m_pinchStartLength = 0.0f;
    float m_pinchCurrentLength = 0.0f;
    Platform::Vec3 m_lowPassAcceleration;
    std::array<const TouchInfo*, FINGER_COUNT> m_touchInfoList{};
};

} // namespace BaseSystem
