/*
 * Records each vibration request, then forwards it to the backend built for the platform. Neither
 * vibrate call asks IsSupported, so the override changes only the reported answer, not what is
 * recorded or sent.
 */
#include "platform/services/VibrationService.h"

namespace Platform
{

namespace
{
struct State
{
    std::vector<VibrationRequest> requests;
    std::optional<bool> supportedOverride;
};

State& S()
{
    static State state;
    return state;
}

// A headless soak run vibrates tens of thousands of times; keep the record bounded.
constexpr size_t MAX_RECORDED = 4096;

void Record(VibrationRequest request)
{
    auto& requests = S().requests;
    // At 4096 entries the oldest 2048 are dropped, leaving 2049 after the push.
    if (requests.size() >= MAX_RECORDED)
        requests.erase(requests.begin(), requests.begin() + MAX_RECORDED / 2);
    requests.push_back(request);
}
} // namespace

bool VibrationService::IsSupported()
{
    if (S().supportedOverride)
        return *S().supportedOverride;
    return VibrationBackend::DeviceCanVibrate();
}

void VibrationService::VibrateOneShot(int64_t milliseconds)
{
    Record({VibrationRequest::Kind::OneShot, milliseconds});
    VibrationBackend::OneShot(milliseconds);
}

void VibrationService::VibrateDefault()
{
    // The length is stored as 0 because each backend picks its own default duration.
    Record({VibrationRequest::Kind::Default, 0});
    VibrationBackend::Default();
}

const std::vector<VibrationRequest>& VibrationService::Requests()
{
    return S().requests;
}
void VibrationService::ClearRequests()
{
    S().requests.clear();
}
void VibrationService::SetSupportedOverride(std::optional<bool> supported)
{
    S().supportedOverride = supported;
}

} // namespace Platform
