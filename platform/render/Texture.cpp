#include "platform/render/Texture.h"

#include "platform/core/runtime/ProcessLifetime.h"
#include "platform/render/gpu/GlApi.h"

#include <unordered_set>

namespace Platform
{

namespace
{
// Textures with a GL copy, so the renderer can free them while its context still exists. It outlives
// every static that may hold a renderer or a texture, however those are destroyed at exit.
std::unordered_set<Texture*>& Uploaded()
{
    static ProcessLifetime<std::unordered_set<Texture*>> set;
    return set.Get();
}
} // namespace

Texture::Texture(std::string name, Image image) : m_name(std::move(name)), m_image(std::move(image))
{
}

Texture::~Texture()
{
    // A texture may outlive the window (caches, tests); its copy is then already released.
    if (m_glId)
    {
        GLuint id = m_glId;
        glDeleteTextures(1, &id);
        Uploaded().erase(this);
    }
}

void Texture::ReleaseAllGlCopies()
{
    for (Texture* t : Uploaded())
    {
        GLuint id = t->m_glId;
        glDeleteTextures(1, &id);
        t->m_glId = 0;
        t->m_dirty = true;
    }
    Uploaded().clear();
}

void Texture::SetPixels(Image image)
{
    m_image = std::move(image);
    m_dirty = true;
}

unsigned int Texture::GlId()
{
    if (m_glId && !m_dirty)
        return m_glId;
    if (!m_glId)
    {
        GLuint id = 0;
        glGenTextures(1, &id);
        m_glId = id;
        Uploaded().insert(this);
    }
    glBindTexture(GL_TEXTURE_2D, m_glId);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_image.width, m_image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 m_image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_dirty = false;
    return m_glId;
}

} // namespace Platform
