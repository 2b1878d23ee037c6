/*
 * Converts between 8-bit RGBA pixels and float colours, and decodes and writes image data through
 * the stb libraries. The pixel methods check bounds, and both conversions use tightly packed
 * four-byte pixels.
 */
#include "platform/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace Platform
{

namespace
{
// Clamps, then rounds to nearest: 0.5 becomes 127.5 and is stored as 128, and 1.2 as 255.
uint8_t ToByte(float v)
{
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

// Negative sizes reserve no pixels, and new pixels start as zero bytes.
Image::Image(int w, int h)
    : width(w), height(h), pixels(static_cast<size_t>(std::max(w, 0) * std::max(h, 0)) * 4)
{
}

Rgba Image::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {};
    // Row-major offset, four bytes a pixel: (3, 2) in a width of 10 starts at byte 92.
    const uint8_t* p =
        &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::Set(int x, int y, Rgba c)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

std::optional<Image> Image::Decode(std::string_view bytes, std::string* error)
{
    int w = 0, h = 0, channels = 0;
    // The final 4 forces four channels whatever the source holds, so the copy below matches the
    // buffer's size.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data)
    {
        if (error)
            *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable image";
        return std::nullopt;
    }
    Image image(w, h);
    std::memcpy(image.pixels.data(), data, image.pixels.size());
    stbi_image_free(data);
    return image;
}

bool Image::WritePng(const std::string& path, std::string* error) const
{
    if (Empty())
    {
        if (error)
            *error = "the image is empty";
        return false;
    }
    // Cleared first, so a non-zero value after a failure comes from this write and not from an
    // older error.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4))
    {
        if (error)
            *error = errno ? std::strerror(errno) : "the PNG could not be written";
        return false;
    }
    return true;
}

} // namespace Platform
