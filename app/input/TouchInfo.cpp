/*
 * Fills, empties and copies one touch sample; a new sample derives both its screen and its app
 * position from the single position the platform reported.
 */
#include "app/input/TouchInfo.h"

#include "app/RenderManager.h"
#include "app/ScreenMetrics.h"
#include "platform/core/time/Time.h"
#include "platform/math/Vec3.h"

namespace BaseSystem
{

void TouchInfo::Initialize()
{
    m_id = -1;
    m_state = TouchState::Illegal;
    m_time = 0.0f;
    m_position = {};
    m_appPosition = {};
    m_nativePosition = {};
}

void TouchInfo::Copy(const TouchInfo& src)
{
    m_id = src.m_id;
    m_state = src.m_state;
    m_time = src.m_time;
    m_position = src.m_position;
    m_appPosition = src.m_appPosition;
    m_nativePosition = src.m_nativePosition;
}

void TouchInfo::Setup(int id, TouchState state, Platform::Vec2 pos)
{
    m_id = id;
    m_state = state;
    m_time = Platform::Time::GameTime();
    m_nativePosition = pos;
    // Flips y about the screen height: 200 on a screen 1000 pixels high becomes 800. The app
    // position below starts from this result, so it has to come first.
    m_position = {pos.x, ScreenMetrics::ScreenSize().y - pos.y};
    const Platform::Vec3 app =
        RenderManager::ScreenToAppPosition(Platform::Vec3(m_position.x, m_position.y, 0.0f));
    m_appPosition = {app.x, app.y};
}

} // namespace BaseSystem
