#include "platform/window/SdlInput.h"

#include "platform/input/InputFrame.h"

#include <SDL.h>

#include <algorithm>

namespace Platform
{

namespace
{
// Gives the slot in the three-element button arrays, or -1 for a button without one. SDL numbers
// the middle button 2 and the right one 3, so its own value can't serve as the index.
int ButtonIndex(Uint8 sdlButton)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}
} // namespace

SdlInput::SdlInput()
{
    // Phones have an accelerometer; desktops usually none, and then the reading rests face up.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0)
    {
        // The first accelerometer found is used; without one the pointer stays null and Poll skips
        // the sensor.
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL)
            {
                m_accelerometer = SDL_SensorOpen(i);
                break;
            }
    }
}

SdlInput::~SdlInput()
{
    if (m_accelerometer)
        SDL_SensorClose(m_accelerometer);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

float SdlInput::AxisFromKeys(bool negative, bool positive)
{
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

// Picks the lowest id not in m_fingers: with 0 and 2 listed, the next finger gets 1. A lifted
// finger still waiting for its Ended report keeps its id, so two touches in one frame can't share
// it.
int SdlInput::SmallFingerId()
{
    // Device finger ids are large and arbitrary; the game wants 0, 1, 2... like a phone gives.
    for (int id = 0;; ++id)
        if (std::none_of(m_fingers.begin(), m_fingers.end(),
                         [&](const Finger& f) { return f.fingerId == id; }))
            return id;
}

void SdlInput::HandleEvent(const SDL_Event& e, float pixelRatio, int pixelWidth, int pixelHeight)
{
    auto toPixels = [&](int x, int y)
    {
        return Vec2{static_cast<float>(x) * pixelRatio,
                    static_cast<float>(pixelHeight) - static_cast<float>(y) * pixelRatio};
    };
    switch (e.type)
    {
    case SDL_MOUSEMOTION:
        m_mouse = toPixels(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        int b = ButtonIndex(e.button.button);
        m_mouse = toPixels(e.button.x, e.button.y);
        if (b < 0)
            break;
        auto index = static_cast<size_t>(b);
        if (e.type == SDL_MOUSEBUTTONDOWN)
        {
            // The first press of the frame counts: a move after it must not move the press point.
            if (!m_down[index])
                m_press[index] = m_mouse;
            m_down[index] = true;
            m_held[index] = true;
        }
        else
        {
            m_up[index] = true;
            m_held[index] = false;
        }
        break;
    }
    case SDL_MOUSEWHEEL:
        m_wheel += e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        // Finger positions come normalised to the window.
        Vec2 p{e.tfinger.x * static_cast<float>(pixelWidth),
               (1.0f - e.tfinger.y) * static_cast<float>(pixelHeight)};
        auto it = std::find_if(m_fingers.begin(), m_fingers.end(),
                               [&](const Finger& f) {
                                   return f.deviceId == static_cast<int64_t>(e.tfinger.fingerId) && !f.ended;
                               });
        if (e.type == SDL_FINGERDOWN)
        {
            if (it != m_fingers.end())
                break; // a repeated down of a finger already on the screen
            Finger f;
            f.deviceId = static_cast<int64_t>(e.tfinger.fingerId);
            f.fingerId = SmallFingerId();
            f.position = p;
            f.downPosition = p;
            f.began = true;
            m_fingers.push_back(f);
        }
        else if (it != m_fingers.end())
        {
            it->position = p;
            if (e.type == SDL_FINGERMOTION)
                it->moved = true;
            else
                it->ended = true;
        }
        break;
    }
    default:
        break;
    }
}

void SdlInput::Poll(InputFrame& frame)
{
    frame.touches.clear();
    for (Finger& f : m_fingers)
    {
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.position;
        // A finger that touched and lifted within one frame shows as Began now and Ended next frame;
        // one that touched and moved shows as Began where it touched and Moved next frame, so the
        // press point stays the press point.
        const bool movedSinceDown = f.began && !(f.position == f.downPosition);
        if (f.began)
        {
            t.phase = TouchPhase::Began;
            t.position = f.downPosition;
        }
        else if (f.ended)
            t.phase = TouchPhase::Ended;
        else
            t.phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        frame.touches.push_back(t);
        f.began = false;
        f.moved = movedSinceDown;
    }
    std::erase_if(m_fingers,
                  [&](const Finger& f)
                  {
                      return f.ended && std::any_of(frame.touches.begin(), frame.touches.end(),
                                                    [&](const Touch& t) {
                                                        return t.fingerId == f.fingerId &&
                                                               t.phase == TouchPhase::Ended;
                                                    });
                  });

    frame.mouseDown = m_down;
    frame.mouseUp = m_up;
    frame.mouseHeld = m_held;
    frame.mousePosition = m_mouse;
    for (size_t b = 0; b < m_down.size(); ++b)
        frame.mousePressPosition[b] = m_down[b] ? m_press[b] : m_mouse;
    frame.mouseScrollWheel = m_wheel;
    m_down = {};
    m_up = {};
    m_wheel = 0.0f;

    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    frame.horizontal = AxisFromKeys(keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A],
                                    keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D]);
    frame.vertical = AxisFromKeys(keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S],
                                  keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W]);

    if (m_accelerometer)
    {
        float data[3] = {0, 0, 0};
        if (SDL_SensorGetData(m_accelerometer, data, 3) == 0)
        {
            // SDL reports m/s^2 pointing away from the earth; the game wants g towards it.
            m_acceleration = Vec3{-data[0], -data[1], -data[2]} / SDL_STANDARD_GRAVITY;
        }
    }
    frame.acceleration = m_acceleration;
}

} // namespace Platform
