#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/ui/Text.h"

namespace Platform::UI
{

/// Margins of a layout group, in canvas units.
struct Padding
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    static void Describe(TypeBuilder<Padding>& t);
};

/// Places the active child rectangles side by side, left to right, inside
/// the padding with `spacing` between them; each keeps its own size. The
/// children's anchors are set to the top-left corner. Runs before every frame's
/// drawing and on demand (SetLayoutHorizontal).
class HorizontalLayoutGroup : public Component
{
public:
    Padding& GetPadding() { return m_padding; }
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    /// Where the row sits when it is narrower or lower than the padded area.
    TextAnchor ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { m_childAlignment = alignment; }

    /// Lays the children out now.
    void SetLayoutHorizontal();
    /// Width the children need: padding + their widths + spacing.
    float PreferredWidth() const;

    void Start() override;
    void LateUpdate() override;
    static void Describe(TypeBuilder<HorizontalLayoutGroup>& t);

private:
    Padding m_padding;
    float m_spacing = 0.0f;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
};

} // namespace Platform::UI
