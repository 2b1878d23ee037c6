/*
 * Copies the framebuffer into an upright, opaque RGBA image, which can then be saved as a PNG.
 */
#include "platform/render/gpu/Screenshot.h"

#include "platform/render/gpu/GlApi.h"

#include <algorithm>
#include <cstring>

namespace Platform
{

Image Screenshot::Capture(int width, int height)
{
    Image image(width, height);
    // No pixels means no storage for GL to write into.
    if (image.Empty())
        return image;
    // Rows are packed without padding, as rowBytes assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(rowBytes);
    // Stops halfway, or the rows would swap back: at height 5, rows 0 and 4 then 1 and 3 trade
    // places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y)
    {
        uint8_t* top = &image.pixels[static_cast<size_t>(y) * rowBytes];
        uint8_t* bottom = &image.pixels[static_cast<size_t>(height - 1 - y) * rowBytes];
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    // The window's alpha is not part of the picture.
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

bool Screenshot::Write(const std::string& path, int width, int height, std::string* error)
{
    return Capture(width, height).WritePng(path, error);
}

} // namespace Platform
