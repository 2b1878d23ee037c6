#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace Platform
{

/// One request that reached the vibration service.
struct VibrationRequest
{
    enum class Kind
    {
        OneShot, ///< the vibrator service for `milliseconds`
        Default, ///< the platform's default handheld vibration
    };
    Kind kind = Kind::OneShot;
    int64_t milliseconds = 0; ///< OneShot only
};

/// The device's vibrator. On Android the system vibrator service through the
/// Java bridge (VibrationAndroid.cpp); on desktop the rumble of the first game
/// controller when one is connected, otherwise nothing (VibrationDesktop.cpp).
/// Every request is also recorded, so tests and headless runs can see them.
class VibrationService
{
public:
    /// Whether the device can vibrate (desktop: always, the request is recorded).
    static bool IsSupported();
    /// A one-shot vibration of `milliseconds` through the vibrator service. No support check.
    static void VibrateOneShot(int64_t milliseconds);
    /// The platform's default handheld vibration.
    static void VibrateDefault();

    /// The requests since the last ClearRequests (oldest first).
    static const std::vector<VibrationRequest>& Requests();
    static void ClearRequests();
    /// Tests: makes IsSupported report `supported`; nullopt restores the device's answer.
    static void SetSupportedOverride(std::optional<bool> supported);
};

namespace VibrationBackend
{
// One of VibrationDesktop.cpp / VibrationAndroid.cpp / VibrationWeb.cpp defines these.
bool DeviceCanVibrate();
void OneShot(int64_t milliseconds);
void Default();
} // namespace VibrationBackend

} // namespace Platform
