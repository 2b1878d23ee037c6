/*
 * Arranges the child rectangles of an object in a row from padding, spacing and alignment.
 * SetLayoutHorizontal measures the row with PreferredWidth, then places the children one after
 * another. Start and LateUpdate both run it in full, so positions and anchors set on the children
 * elsewhere are overwritten, while their sizes are only read.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Platform::UI
{

namespace
{
// Measuring and placing both use this list, so they agree on which children count. Inactive
// children and those without a RectTransform take up no space.
std::vector<RectTransform*> LaidOutChildren(const Component& group)
{
    std::vector<RectTransform*> out;
    for (Transform* child : group.GetTransform().Children())
        if (child->GetGameObject().ActiveSelf())
            if (RectTransform* r = child->GetGameObject().GetComponent<RectTransform>())
                out.push_back(r);
    return out;
}
} // namespace

void Padding::Describe(TypeBuilder<Padding>& t)
{
    t.Field("left", &Padding::left);
    t.Field("right", &Padding::right);
    t.Field("top", &Padding::top);
    t.Field("bottom", &Padding::bottom);
}

float HorizontalLayoutGroup::PreferredWidth() const
{
    std::vector<RectTransform*> children = LaidOutChildren(*this);
    float width = static_cast<float>(m_padding.left + m_padding.right);
    // Spacing goes only between children: three of width 50 with spacing 10 and padding 5 on both
    // sides need 180. With no children the result is the padding alone.
    for (size_t i = 0; i < children.size(); ++i)
        width += children[i]->SizeDelta().x + (i > 0 ? m_spacing : 0.0f);
    return width;
}

void HorizontalLayoutGroup::SetLayoutHorizontal()
{
    RectTransform* self = GetComponent<RectTransform>();
    if (!self)
        return;
    Vec2 area = self->Size();
    std::vector<RectTransform*> children = LaidOutChildren(*this);
    // Relies on the alignment values running row by row, three to a row: value 5 gives column 2
    // and row 1, so right and middle.
    int column = static_cast<int>(m_childAlignment) % 3; // 0 left, 1 centre, 2 right
    int row = static_cast<int>(m_childAlignment) / 3;    // 0 upper, 1 middle, 2 lower
    float innerWidth = area.x - static_cast<float>(m_padding.left + m_padding.right);
    float innerHeight = area.y - static_cast<float>(m_padding.top + m_padding.bottom);
    float rowWidth = PreferredWidth() - static_cast<float>(m_padding.left + m_padding.right);
    // The column takes none, half or all of the spare width. With inner width 200, row width 140,
    // left padding 10 and column 1, x starts at 40. A row wider than the area makes the spare
    // width negative, so a centred row sticks out on both sides.
    float x =
        static_cast<float>(m_padding.left) + (innerWidth - rowWidth) * 0.5f * static_cast<float>(column);
    for (RectTransform* child : children)
    {
        // Driven children hang from the top-left corner; their size is taken as is.
        Vec2 size = child->SizeDelta();
        child->SetAnchorMin({0.0f, 1.0f});
        child->SetAnchorMax({0.0f, 1.0f});
        Vec2 pivot = child->Pivot();
        // Each child is aligned by its own height, so children of different heights get different
        // tops.
        float top =
            static_cast<float>(m_padding.top) + (innerHeight - size.y) * 0.5f * static_cast<float>(row);
        // The position is that of the pivot, and y is negative because it runs down from the top
        // anchor. A 40x20 child with pivot (0.5, 0.5), x 10 and top 5 goes to (30, -15).
        child->SetAnchoredPosition({x + pivot.x * size.x, -(top + (1.0f - pivot.y) * size.y)});
        x += size.x + m_spacing;
    }
}

void HorizontalLayoutGroup::Start()
{
    SetLayoutHorizontal();
}

void HorizontalLayoutGroup::LateUpdate()
{
    SetLayoutHorizontal();
}

void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& t)
{
    t.Field("padding", &HorizontalLayoutGroup::m_padding);
    t.Field("spacing", &HorizontalLayoutGroup::m_spacing);
    t.Field("childAlignment", &HorizontalLayoutGroup::m_childAlignment).EnumNames(TextAnchorNames());
}

} // namespace Platform::UI
