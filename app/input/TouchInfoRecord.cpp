/*
 * Turns one finger's phases into samples and answers swipe and flick questions from them. An
 * update writes the current sample first and then pushes a copy of it onto the end of the ring, so
 * the queries measure from an older sample to the current one. Swipes start at the touch-down
 * sample; flicks start a given number of updates back and must cover a share of the screen
 * diagonal. An empty sample at either end gives a distance of 0 and a sector of −1.
 */
#include "app/input/TouchInfoRecord.h"

#include "app/input/Math.h"
#include "platform/core/runtime/Screen.h"

#include <algorithm>

using Platform::RectF;
using Platform::Vec2;

namespace BaseSystem
{

// The ring is sized from the capacity already raised to 1 or more, which works because
// m_recentCapacity is declared before m_recentInfos.
TouchInfoRecord::TouchInfoRecord(int id, int recentCapacity)
    : m_id(id), m_recentCapacity(std::max(recentCapacity, 1)),
      m_recentInfos(static_cast<size_t>(m_recentCapacity))
{
}

void TouchInfoRecord::Update(Platform::TouchPhase phase, Vec2 pos)
{
    switch (phase)
    {
    case Platform::TouchPhase::Began:
        UpdateBegan(pos);
        break;
    case Platform::TouchPhase::Moved:
    case Platform::TouchPhase::Stationary:
        UpdateStationary(pos);
        break;
    case Platform::TouchPhase::Ended:
    case Platform::TouchPhase::Canceled:
        UpdateEnded(pos);
        break;
    }
}

void TouchInfoRecord::UpdateBegan(Vec2 pos)
{
    // A new touch must not measure against the previous touch's samples.
    for (TouchInfo& slot : m_recentInfos)
        slot.Initialize();
    m_currentInfo.Setup(m_id, TouchState::Began, pos);
    m_beganInfo.Copy(m_currentInfo);
    m_endedInfo.Initialize();
    UpdateRecent();
}

void TouchInfoRecord::UpdateStationary(Vec2 pos)
{
    m_currentInfo.Setup(m_id, TouchState::Moved, pos);
    UpdateRecent();
}

// The touch-down sample stays, so a swipe can still be measured in the frame of the lift-off;
// UpdateReleased empties it.
void TouchInfoRecord::UpdateEnded(Vec2 pos)
{
    m_currentInfo.Setup(m_id, TouchState::Ended, pos);
    m_endedInfo.Copy(m_currentInfo);
    UpdateRecent();
}

// The ring is shifted, not cleared: with capacity 5 the lift-off sample stands at index 3 after
// one released frame and is gone after five.
void TouchInfoRecord::UpdateReleased()
{
    m_currentInfo.Initialize();
    m_beganInfo.Initialize();
    m_endedInfo.Initialize();
    UpdateRecent();
}

void TouchInfoRecord::UpdateRecent()
{
    // Shift the values, not the objects: references to the slots stay valid.
    const size_t last = m_recentInfos.size() - 1;
    // Runs from the oldest slot upwards, so a slot is read before it is overwritten: [a, b, c]
    // with a new d becomes [b, c, d]. A ring of one slot skips the loop.
    for (size_t i = 0; i < last; ++i)
        m_recentInfos[i].Copy(m_recentInfos[i + 1]);
    m_recentInfos[last].Copy(m_currentInfo);
}

const TouchInfo& TouchInfoRecord::FindRecentInfo(int frameFromLatest) const
{
    // With capacity 5, 0 gives index 4, 2 gives index 2, and 9 is capped to 4 and gives index 0.
    // Negative values count as 0.
    const int back = std::clamp(frameFromLatest, 0, m_recentCapacity - 1);
    return m_recentInfos[static_cast<size_t>(m_recentCapacity - 1 - back)];
}

float TouchInfoRecord::GetRecentDeltaDistance(int frame) const
{
    const TouchInfo& recent = FindRecentInfo(frame);
    if (recent.IsIllegal() || m_currentInfo.IsIllegal())
        return 0.0f;
    return Vec2::Distance(recent.position(), m_currentInfo.position());
}

bool TouchInfoRecord::IsFlick(int frame, float distanceRate) const
{
    frame = std::min(frame, m_recentCapacity - 1);
    const Vec2 screen(static_cast<float>(Platform::Screen::Width()),
                      static_cast<float>(Platform::Screen::Height()));
    const float diagonal = screen.Length();
    // On a 1080 × 1920 screen the diagonal is about 2203 pixels, so a rate of 0.1 asks for about
    // 220. The distance is the straight line between the two samples, not the path travelled.
    return distanceRate <= GetRecentDeltaDistance(frame) / diagonal;
}

bool TouchInfoRecord::Inside(const RectF& rect, const TouchInfo& info)
{
    return rect.Contains(info.x(), info.y());
}

bool TouchInfoRecord::IsFlick(RectF rect, int frame, float distanceRate) const
{
    if (!IsFlick(frame, distanceRate))
        return false;
    return Inside(rect, FindRecentInfo(frame));
}

int TouchInfoRecord::GetSwipeAngleType(int divCount, bool isHalfOffset) const
{
    if (m_beganInfo.IsIllegal() || m_currentInfo.IsIllegal())
        return -1;
    return Math::CalcAngleType(divCount, m_beganInfo.position(), m_currentInfo.position(), isHalfOffset);
}

int TouchInfoRecord::GetFlickAngleType(int divCount, int frame, float distanceRate, bool isHalfOffset) const
{
    const TouchInfo& start = FindRecentInfo(frame);
    // The samples are tested apart from IsFlick because an empty one counts there as distance 0,
    // which still meets a rate of 0.
    if (start.IsIllegal() || m_currentInfo.IsIllegal() || !IsFlick(frame, distanceRate))
        return -1;
    return Math::CalcAngleType(divCount, start.position(), m_currentInfo.position(), isHalfOffset);
}

int TouchInfoRecord::GetFlickAngleType(RectF rect, int divCount, int frame, float distanceRate,
                                       bool isHalfOffset) const
{
    const TouchInfo& start = FindRecentInfo(frame);
    if (start.IsIllegal() || m_currentInfo.IsIllegal() || !IsFlick(frame, distanceRate))
        return -1;
    if (!Inside(rect, start))
        return -1;
    return Math::CalcAngleType(divCount, start.position(), m_currentInfo.position(), isHalfOffset);
}

float TouchInfoRecord::GetSwipeRadian() const
{
    // 0 is also the direction straight to the right; GetSwipeAngleType tells the two cases apart
    // with its −1.
    if (m_beganInfo.IsIllegal() || m_currentInfo.IsIllegal())
        return 0.0f;
    return Math::CalcRadian(m_beganInfo.position(), m_currentInfo.position());
}

float TouchInfoRecord::GetFlickRadian(int frame, float distanceRate) const
{
    const TouchInfo& start = FindRecentInfo(frame);
    if (start.IsIllegal() || !IsFlick(frame, distanceRate))
        return 0.0f;
    return Math::CalcRadian(start.position(), m_currentInfo.position());
}

float TouchInfoRecord::GetSwipeDegree() const
{
    return GetSwipeRadian() * Math::RAD_TO_DEG;
}

float TouchInfoRecord::GetFlickDegree(int frame, float distance) const
{
    return GetFlickRadian(frame, distance) * Math::RAD_TO_DEG;
}

} // namespace BaseSystem
