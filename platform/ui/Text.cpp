/*
 * Registers the text component's own fields after those of its base, and supplies the nine
 * alignment names, ordered by row from upper to lower and from left to right within a row.
 */
#include "platform/ui/Text.h"

namespace Platform::UI
{

const std::vector<std::string>& TextAnchorNames()
{
    // Built once, on the first call, then shared.
    static const std::vector<std::string> names = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                   "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                   "LowerLeft",  "LowerCenter",  "LowerRight"};
    return names;
}

void Text::Describe(TypeBuilder<Text>& t)
{
    t.Base<Graphic>();
    t.Field("text", &Text::m_text);
    t.Field("fontSize", &Text::m_fontSize);
    t.Field("alignment", &Text::m_alignment).EnumNames(TextAnchorNames());
    t.Field("lineSpacing", &Text::m_lineSpacing);
    t.Field("outline", &Text::m_outline);
}

} // namespace Platform::UI
