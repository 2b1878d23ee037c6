#include "platform/render/TextureCache.h"

#include "platform/core/runtime/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Assets.h"

#include <algorithm>
#include <cmath>
#include <functional>

// [SECTION] Built-in sprites drawn in code
// [SECTION] Cache

namespace Platform
{

namespace
{

// [SECTION] Built-in sprites drawn in code
// Each shape is a signed distance (negative inside) in a unit square; the
// edge is smoothed over about a pixel so the sprites scale without jaggies.
using Shape = std::function<float(float x, float y)>;

Image Rasterise(int size, const Shape& distance)
{
    Image image(size, size);
    const float pixel = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            float u = (static_cast<float>(x) + 0.5f) * pixel;
            float v = (static_cast<float>(y) + 0.5f) * pixel;
            float d = distance(u, v);
            float alpha = Mathf::Clamp01(0.5f - d / pixel);
            image.Set(x, y, {1, 1, 1, alpha});
        }
    return image;
}

float Circle(float x, float y, float cx, float cy, float r)
{
    return std::hypot(x - cx, y - cy) - r;
}

float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r)
{
    float qx = std::abs(x - cx) - hw + r;
    float qy = std::abs(y - cy) - hh + r;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float Star(float x, float y)
{
    float dx = x - 0.5f, dy = y - 0.5f;
    float angle = std::atan2(dy, dx);
    float r = std::hypot(dx, dy);
    // Five points: the radius swings between 0.2 and 0.46 around the circle.
    float edge = 0.33f + 0.13f * std::cos(5.0f * (angle + Mathf::PI / 2.0f));
    return r - edge;
}

// A triangle pointing up (towards y = 0), for markers that point somewhere:
// apex (0.5, 0.08), base 0.8 wide at y = 0.88; each side's distance along its outward normal.
float Arrow(float x, float y)
{
    const float nx = 0.8944272f, ny = -0.4472136f; // normal of the right side, unit length
    const float dx = x - 0.5f, dy = y - 0.08f;
    const float right = dx * nx + dy * ny;
    const float left = -dx * nx + dy * ny;
    const float base = y - 0.88f;
    return std::max({right, left, base});
}

Image Glow(int size)
{
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 0.5f;
            float t = Mathf::Clamp01(1.0f - std::hypot(u, v) * 2.0f);
            image.Set(x, y, {1, 1, 1, t * t});
        }
    return image;
}

std::unique_ptr<Texture> MakeBuiltin(std::string_view name)
{
    const int size = 128;
    Image image;
    if (name == "Builtin/White")
    {
        image = Image(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                image.Set(x, y, Rgba::White());
    }
    else if (name == "Builtin/Circle")
        image = Rasterise(size, [](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.48f); });
    else if (name == "Builtin/Ring")
        image = Rasterise(size,
                          [](float x, float y) { return std::abs(Circle(x, y, 0.5f, 0.5f, 0.42f)) - 0.06f; });
    else if (name == "Builtin/RoundedRect")
        image = Rasterise(size,
                          [](float x, float y) { return RoundedBox(x, y, 0.5f, 0.5f, 0.48f, 0.48f, 0.16f); });
    else if (name == "Builtin/Star")
        image = Rasterise(size, Star);
    else if (name == "Builtin/Glow")
        image = Glow(size);
    else if (name == "Builtin/Arrow")
        image = Rasterise(size, Arrow);
    else
        return nullptr;
    return std::make_unique<Texture>(std::string(name), std::move(image));
}

} // namespace

// [SECTION] Cache
TextureCache& TextureCache::Instance()
{
    static TextureCache cache;
    return cache;
}

std::vector<std::string> TextureCache::BuiltinNames()
{
    return {"Builtin/White", "Builtin/Circle", "Builtin/Ring", "Builtin/RoundedRect",
            "Builtin/Star",  "Builtin/Glow",   "Builtin/Arrow"};
}

Texture* TextureCache::Get(std::string_view path)
{
    if (path.empty())
        return nullptr;
    std::string key(path);
    auto it = m_textures.find(key);
    if (it != m_textures.end())
        return it->second.get();

    std::unique_ptr<Texture> texture;
    if (path.starts_with("Builtin/"))
    {
        texture = MakeBuiltin(path);
        if (!texture)
            Log::Warning("TextureCache: no built-in sprite '" + key + "' (see TextureCache.h for the names)");
    }
    else if (std::optional<std::string> bytes = Assets::ReadFile(key + ".png"))
    {
        std::string error;
        if (std::optional<Image> image = Image::Decode(*bytes, &error))
            texture = std::make_unique<Texture>(key, std::move(*image));
        else
            Log::Warning("TextureCache: " + Assets::PathOf(key + ".png") + " is not a readable image (" +
                         error + "); it is not drawn");
    }
    else
        Log::Warning("TextureCache: no image " + Assets::PathOf(key + ".png") + "; it is not drawn");
    // A failed path is remembered too, so the warning comes once, not every frame.
    Texture* raw = texture.get();
    m_textures.emplace(std::move(key), std::move(texture));
    return raw;
}

} // namespace Platform
