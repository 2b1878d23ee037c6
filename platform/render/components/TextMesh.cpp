/*
 * Keeps a text component known to the render system from Awake until destruction, and ties its
 * scene-data keys to its fields.
 */
#include "platform/render/components/TextMesh.h"

#include "platform/render/RenderSystem.h"

namespace Platform
{

void TextMesh::Awake()
{
    RenderSystem::Join(*this);
}

TextMesh::~TextMesh()
{
    RenderSystem::Leave(*this);
}

const std::vector<std::string>& TextAnchorNames()
{
    // A name's position here is its enum value, so inserting one in the middle would shift the
    // meaning of every later anchor. The list is static because callers get a reference to it.
    static const std::vector<std::string> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                "LowerLeft",  "LowerCenter",  "LowerRight"};
    return names;
}

void TextMesh::Describe(TypeBuilder<TextMesh>& t)
{
    t.Field("m_text", &TextMesh::m_text);
    t.Field("m_color", &TextMesh::m_color);
    t.Field("m_size", &TextMesh::m_size);
    t.Field("m_anchor", &TextMesh::m_anchor).EnumNames(TextAnchorNames());
    t.Field("m_lineSpacing", &TextMesh::m_lineSpacing);
    t.Field("m_alwaysOnTop", &TextMesh::m_alwaysOnTop);
    t.Field("m_outline", &TextMesh::m_outline);
    t.Field("m_plateColor", &TextMesh::m_plateColor);
    t.Field("m_plateMargin", &TextMesh::m_plateMargin);
}

} // namespace Platform
