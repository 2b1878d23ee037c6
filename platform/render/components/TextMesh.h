#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec2.h"
#include "platform/render/TextLayout.h"

#include <string>

namespace Platform
{

/// Text standing in the world (score labels, "+N"): set in its object's x-y
/// plane, reading correctly to a viewer behind it, that is when the object's
/// forward points away from the viewer. Drawn while enabled and active.
class TextMesh : public Component
{
public:
    ~TextMesh() override;
    void Awake() override;

    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    Rgba Color() const { return m_color; }
    void SetColor(Rgba color) { m_color = color; }
    /// Height of the font in world units (before the object's scale).
    float Size() const { return m_size; }
    void SetSize(float size) { m_size = size; }
    /// Which point of the text block sits at the object's position.
    TextAnchor Anchor() const { return m_anchor; }
    void SetAnchor(TextAnchor anchor) { m_anchor = anchor; }
    /// Drawn over the scene instead of being hidden by what stands in front.
    bool AlwaysOnTop() const { return m_alwaysOnTop; }
    void SetAlwaysOnTop(bool onTop) { m_alwaysOnTop = onTop; }
    float LineSpacing() const { return m_lineSpacing; }
    /// A dark rim around the glyphs, for reading over grass and sky.
    bool Outline() const { return m_outline; }
    void SetOutline(bool outline) { m_outline = outline; }
    /// A rounded plate drawn behind the text in this colour (alpha 0: none), so the
    /// text reads the same on any ground.
    Rgba PlateColor() const { return m_plateColor; }
    void SetPlateColor(Rgba color) { m_plateColor = color; }
    /// The plate's margin around the text block, as shares of the font size (x, y).
    Vec2 PlateMargin() const { return m_plateMargin; }

    static void Describe(TypeBuilder<TextMesh>& t);

private:
    friend class RenderSystem;
    std::string m_text;
    Rgba m_color = Rgba::White();
    float m_size = 0.5f;
    TextAnchor m_anchor = TextAnchor::MiddleCenter;
    float m_lineSpacing = 1.0f;
    bool m_alwaysOnTop = false;
    bool m_outline = true;
    Rgba m_plateColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vec2 m_plateMargin{0.35f, 0.12f};
    int m_renderIndex = -1;
};

/// The names of TextAnchor, in value order, for scene data.
const std::vector<std::string>& TextAnchorNames();

} // namespace Platform
