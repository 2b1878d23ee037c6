#pragma once
#include "app/input/TouchInfo.h"
#include "platform/input/Touch.h"
#include "platform/math/RectF.h"
#include "platform/math/Vec2.h"

#include <vector>

namespace BaseSystem
{

/// The recent history of one finger (or of the mouse's left button): the
/// current sample, the samples at touch-down and lift-off, and a ring of the
/// last `recentCapacity` samples. Fed exactly once per frame by the input
/// manager. The samples are owned for the record's whole life and overwritten in
/// place, so a reference to a slot follows it from frame to frame.
/// Invariant: after every update the ring's last slot equals `currentInfo`.
class TouchInfoRecord
{
public:
    /// A ring of at least one slot (smaller capacities are raised to 1).
    TouchInfoRecord(int id, int recentCapacity);
    TouchInfoRecord(const TouchInfoRecord&) = delete;
    TouchInfoRecord& operator=(const TouchInfoRecord&) = delete;

    /// Takes this frame's sample from the platform's phase and position (pixels, origin bottom-left).
    void Update(Platform::TouchPhase phase, Platform::Vec2 pos);
    /// No touch for this finger this frame: empties current, began and ended, and an empty sample enters the
    /// ring.
    void UpdateReleased();

    /// The sample `frameFromLatest` updates back: 0 the newest, capped at the oldest slot.
    const TouchInfo& FindRecentInfo(int frameFromLatest) const;
    /// Pixels moved between that sample and the current one; 0 when either is empty.
    float GetRecentDeltaDistance(int frame) const;
    /// Moved at least `distanceRate` screen diagonals over the last `frame` updates.
    bool IsFlick(int frame, float distanceRate) const;
    /// The flick test, and its start sample lies inside `rect` (top-left screen pixels, bounds included).
    bool IsFlick(Platform::RectF rect, int frame, float distanceRate) const;
    /// Sector of the direction from touch-down to now; −1 when either sample is empty.
    int GetSwipeAngleType(int divCount, bool isHalfOffset) const;
    /// Sector of the flick's direction; −1 when there is no flick.
    int GetFlickAngleType(int divCount, int frame, float distanceRate, bool isHalfOffset) const;
    /// The same, only for flicks that started inside `rect`.
    int GetFlickAngleType(Platform::RectF rect, int divCount, int frame, float distanceRate,
                          bool isHalfOffset) const;
    /// Direction from touch-down to now in radians (0 right, π/2 down); 0 when either sample is empty.
    float GetSwipeRadian() const;
    /// Direction of the flick in radians; 0 when there is no flick.
    float GetFlickRadian(int frame, float distanceRate) const;
    float GetSwipeDegree() const;
    float GetFlickDegree(int frame, float distance) const;

    int id() const { return m_id; }
    int recentCapacity() const { return m_recentCapacity; }
    const TouchInfo& currentInfo() const { return m_currentInfo; }
    const TouchInfo& beganInfo() const { return m_beganInfo; }
    const TouchInfo& endedInfo() const { return m_endedInfo; }
    /// The ring: index 0 the oldest sample, the last index the newest.
    const std::vector<TouchInfo>& recentInfos() const { return m_recentInfos; }

private:
    void UpdateBegan(Platform::Vec2 pos);
    void UpdateStationary(Platform::Vec2 pos);
    void UpdateEnded(Platform::Vec2 pos);
    void UpdateRecent();
    static bool Inside(const Platform::RectF& rect, const TouchInfo& info);

    int m_id;
    int m_recentCapacity;
    TouchInfo m_currentInfo;
    TouchInfo m_beganInfo;
    TouchInfo m_endedInfo;
    std::vector<TouchInfo> m_recentInfos;
};

} // namespace BaseSystem
