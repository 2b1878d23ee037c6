#pragma once
#include "platform/render/Image.h"

#include <string>

namespace Platform
{

/// Reads back what has been drawn into the current framebuffer.
class Screenshot
{
public:
    /// The framebuffer's pixels, top row first (GL reads bottom-up; the rows are flipped here).
    static Image Capture(int width, int height);
    /// Captures and writes a PNG; false (with the reason) when it cannot be written.
    static bool Write(const std::string& path, int width, int height, std::string* error);
};

} // namespace Platform
