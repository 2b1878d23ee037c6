#pragma once
#include "platform/render/Image.h"

#include <memory>
#include <string>
#include <string_view>

namespace Platform
{

/// A picture for the UI, sprites and the immediate-mode GUI: pixels kept on the
/// CPU (so it can be made and sized headless) and a GL copy made on first draw.
class Texture
{
public:
    Texture(std::string name, Image image);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return m_name; }
    int Width() const { return m_image.width; }
    int Height() const { return m_image.height; }
    const Image& Pixels() const { return m_image; }
    /// Replaces the pixels; the GL copy follows at the next bind.
    void SetPixels(Image image);

    /// The GL texture name, uploading first if needed. Needs a current GL context.
    unsigned int GlId();
    /// Deletes the GL copy of every texture; call while the context is still current
    /// (window shutdown). They upload again at their next use.
    static void ReleaseAllGlCopies();

private:
    std::string m_name;
    Image m_image;
    unsigned int m_glId = 0;
    bool m_dirty = true;
};

} // namespace Platform
