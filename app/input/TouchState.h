#pragma once
#include <cstdint>

namespace BaseSystem
{

/// State of one touch sample.
enum class TouchState : int32_t
{
    Began = 0,   ///< the finger touched down in this frame
    Ended = 1,   ///< the finger was lifted (or the touch cancelled) in this frame
    Moved = 2,   ///< the finger is down; it may or may not have moved
    Illegal = 3, ///< no sample: the slot is empty
};

} // namespace BaseSystem
