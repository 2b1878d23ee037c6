/*
 * Turns a strength or a system sound number into a request to the vibration service; fixed lengths
 * go through VibrateAndroid, while Large leaves the length to the platform.
 */
#include "app/services/DeviceVibration.h"

#include "platform/services/VibrationService.h"

namespace MirvoLib
{

void DeviceVibration::Vibrate(VibType _vibType)
{
    if (!Platform::VibrationService::IsSupported())
        return;
    switch (_vibType)
    {
    case VibType::Small:
        VibrateAndroid(20);
        break;
    case VibType::Small2:
        VibrateAndroid(40);
        break;
    case VibType::Middle:
        VibrateAndroid(100);
        break;
    case VibType::Large:
        Platform::VibrationService::VibrateDefault();
        break;
    }
}

void DeviceVibration::VibrateAndroid(int64_t milliseconds)
{
    Platform::VibrationService::VibrateOneShot(milliseconds);
}

void DeviceVibration::PlaySystemSound(int soundId)
{
    // These lengths are separate from the ones in Vibrate: 1519 gives 25 ms where Small gives 20,
    // so changing one table leaves the other as it was.
    switch (soundId)
    {
    case 1519:
        VibrateAndroid(25);
        break;
    case 1520:
        VibrateAndroid(40);
        break;
    case 1521:
        VibrateAndroid(100);
        break;
    default:
        break;
    }
}

} // namespace MirvoLib
