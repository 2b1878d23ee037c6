#pragma once
#include "platform/input/InputBackend.h"
#include "platform/input/Touch.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

#include <array>
#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_Sensor;

namespace Platform
{

/// The device input backend: SDL events of one window become the frame's
/// touches, mouse buttons and position, wheel, the "Horizontal" and
/// "Vertical" axes (arrow keys and WASD) and the accelerometer where the
/// device has one. Positions are framebuffer pixels with the origin at the
/// bottom-left corner. The window loop hands every event to HandleEvent; the
/// input system polls once per frame.
class SdlInput : public InputBackend
{
public:
    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Records one event; `pixelRatio` maps logical window units to pixels and
    /// `pixelHeight` is the framebuffer's height (to turn y upwards).
    void HandleEvent(const SDL_Event& event, float pixelRatio, int pixelWidth, int pixelHeight);
    void Poll(InputFrame& frame) override;

    /// Axis value of two opposite keys: -1, 0 or 1 (both held cancel out).
    static float AxisFromKeys(bool negative, bool positive);

private:
    struct Finger
    {
        int64_t deviceId = 0;
        int fingerId = -1;
        Vec2 position;
        Vec2 downPosition; ///< where it touched down, reported with Began
        bool began = false;
        bool moved = false;
        bool ended = false;
    };
    int SmallFingerId();

    std::vector<Finger> m_fingers;
    std::array<bool, 3> m_down{};
    std::array<bool, 3> m_up{};
    std::array<bool, 3> m_held{};
    std::array<Vec2, 3> m_press{}; ///< where each button went down this frame
    Vec2 m_mouse;
    float m_wheel = 0.0f;
    Vec3 m_acceleration{0.0f, 0.0f, -1.0f};
    _SDL_Sensor* m_accelerometer = nullptr;
};

} // namespace Platform
