#pragma once
#include "platform/math/Rgba.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

/// An RGBA8 picture in memory, rows top to bottom.
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; ///< width * height * 4 bytes

    Image() = default;
    Image(int w, int h);

    /// The pixel at (x, y), y counted from the top; as 0..1 colour.
    Rgba At(int x, int y) const;
    void Set(int x, int y, Rgba color);
    bool Empty() const { return width <= 0 || height <= 0; }

    /// Decodes a PNG (or any format stb_image reads) from bytes; nullopt when broken.
    static std::optional<Image> Decode(std::string_view bytes, std::string* error = nullptr);
    /// Writes a PNG; false (with the reason) when the file cannot be written.
    bool WritePng(const std::string& path, std::string* error = nullptr) const;
};

} // namespace Platform
