/*
 * Collects the positions and times of one touch and reduces its last moments to a start and an end
 * point. Feed must run before Release in a frame, because Release only reads the samples and the
 * ended flag that Feed left behind.
 */
#include "app/input/FlickStroke.h"

#include "app/input/TouchInfoRecord.h"
#include "platform/core/runtime/Screen.h"

namespace BaseSystem
{

void FlickStroke::Feed(const TouchInfoRecord* record)
{
    m_ended = false;
    const TouchInfo* now = record ? &record->currentInfo() : nullptr;
    if (!now || now->IsIllegal())
    {
        m_samples.clear();
        return;
    }
    if (now->IsBegan())
        m_samples.clear();
    m_samples.push_back({now->position(), now->time()});
    m_ended = now->IsEnded();
    // Keep the window, and the one sample before it: the stroke starts where the window did.
    const float from = now->time() - WINDOW;
    // With now at 1.00 and samples at 0.70, 0.74 and 0.80, the limit is 0.75: 0.70 is dropped and
    // 0.74 stays as the start. The newest sample is never dropped.
    size_t drop = 0;
    while (drop + 1 < m_samples.size() && m_samples[drop + 1].time <= from)
        ++drop;
    m_samples.erase(m_samples.begin(), m_samples.begin() + static_cast<std::ptrdiff_t>(drop));
}

bool FlickStroke::Release(float distanceRate, Platform::Vec2& start, Platform::Vec2& end) const
{
    if (!m_ended || m_samples.empty())
        return false;
    start = m_samples.front().position;
    end = m_samples.back().position;
    const Platform::Vec2 screen(static_cast<float>(Platform::Screen::Width()),
                                static_cast<float>(Platform::Screen::Height()));
    return Platform::Vec2::Distance(start, end) >= distanceRate * screen.Length();
}

} // namespace BaseSystem
