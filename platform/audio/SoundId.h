#pragma once
#include <cstdint>

namespace Platform::Audio
{

/// A one-shot sound's number in the SoundBank: small and dense, given out in
/// the order sounds are added.
using SoundId = uint8_t;

} // namespace Platform::Audio
