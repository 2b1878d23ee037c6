#pragma once
#include <cstdint>

namespace MirvoLib
{

/// Short vibrations of four strengths through the platform's vibration
/// service (the system vibrator on Android; controller rumble or nothing on
/// desktop, every request recorded).
class DeviceVibration
{
public:
    enum class VibType : int32_t
    {
        Small = 0,  ///< 20 ms
        Small2 = 1, ///< 40 ms
        Middle = 2, ///< 100 ms
        Large = 3,  ///< the platform's default handheld vibration
    };

    /// Vibrates for the strength's time; nothing on a device that cannot vibrate or for an unknown value.
    static void Vibrate(VibType _vibType);
    /// Maps system sound 1519, 1520, 1521 to 25, 40, 100 ms of vibration; others do nothing. No support
    /// check.
    static void PlaySystemSound(int soundId);

private:
    /// A one-shot vibration through the vibrator service; no support check.
    static void VibrateAndroid(int64_t milliseconds);
};

} // namespace MirvoLib
