/*
 * Draws immediate-mode widgets through Dear ImGui's window draw list, inside the GUI pass that
 * ImGuiLayer marks as active. A widget first asks for the active layer and gives up without one,
 * then draws its background and hands its text to one shared helper that pads, wraps, aligns and
 * clips it. The overloads without a style take theirs from the skin, which lives for the whole
 * run, so a change to it shows in later widgets. Apart from the skin nothing is remembered here
 * between calls; press tracking is left to ImGui.
 */
#include "platform/render/GUI.h"

#include "platform/render/TextureCache.h"
#include "platform/render/gpu/ImGuiLayer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>

namespace Platform
{

namespace
{
ImU32 ToColor(Rgba c)
{
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

float FontSizeOf(const GUIStyle& style)
{
    // A size of 0 or less falls back to the skin's default, read at each draw, so changing the
    // default takes effect at once.
    int size = style.fontSize > 0 ? style.fontSize : GUI::Skin().defaultFontSize;
    return static_cast<float>(size);
}

void DrawStyledText(ImGuiLayer& layer, RectF rect, std::string_view text, const GUIStyle& style)
{
    if (text.empty())
        return;
    ImFont* font = layer.Font();
    float size = FontSizeOf(style);
    // The clip is the full rectangle, taken before the padding shrinks it: text too big for the
    // padded area may use the margin but is cut at the outer edge.
    ImVec4 clip(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
    // A quarter of either side caps the padding, so at least half of each dimension is left for
    // text. With padding 4 in a 100 by 12 rectangle, the pad is min(4, 25, 3) = 3 and the inner
    // height is 6.
    const float pad = std::min({style.padding, rect.width * 0.25f, rect.height * 0.25f});
    rect = RectF{rect.x + pad, rect.y + pad, rect.width - 2.0f * pad, rect.height - 2.0f * pad};
    float wrap = style.wordWrap ? rect.width : 0.0f;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
    // The anchor's number is read as a 3 by 3 grid: the remainder by 3 is the column and the
    // quotient is the row. Value 5 gives column 2 and row 1, so right-aligned and vertically
    // centred; this depends on the enum's order.
    int anchor = static_cast<int>(style.alignment);
    float x = rect.x, y = rect.y;
    if (anchor % 3 == 1)
        x += (rect.width - extent.x) * 0.5f;
    else if (anchor % 3 == 2)
        x += rect.width - extent.x;
    if (anchor / 3 == 1)
        y += (rect.height - extent.y) * 0.5f;
    else if (anchor / 3 == 2)
        y += rect.height - extent.y;
    ImGui::GetWindowDrawList()->AddText(font, size, ImVec2(x, y), ToColor(style.textColor), begin, end, wrap,
                                        &clip);
}

GUISkin MakeSkin()
{
    GUISkin skin;
    skin.label.alignment = TextAnchor::UpperLeft;
    skin.label.padding = 4.0f;
    skin.button.padding = 4.0f;
    skin.box.padding = 4.0f;
    skin.button.alignment = TextAnchor::MiddleCenter;
    skin.button.background = Rgba{0.25f, 0.27f, 0.32f, 0.95f};
    skin.box.alignment = TextAnchor::UpperCenter;
    skin.box.background = Rgba{0.1f, 0.1f, 0.12f, 0.7f};
    return skin;
}
} // namespace

GUISkin& GUI::Skin()
{
    static GUISkin skin = MakeSkin();
    return skin;
}

bool GUI::IsActive()
{
    return ImGuiLayer::Active() != nullptr;
}

bool GUI::Button(RectF rect, std::string_view text)
{
    return Button(rect, text, Skin().button);
}

bool GUI::Button(RectF rect, std::string_view text, const GUIStyle& style)
{
    ImGuiLayer* layer = ImGuiLayer::Active();
    // An empty rectangle is refused here because ImGui asserts on an invisible button with a zero
    // side.
    if (!layer || rect.width <= 0.0f || rect.height <= 0.0f)
        return false;
    // All buttons share the label "##button", so the pushed number is what tells them apart. ImGui
    // follows a press by this id across frames.
    ImGui::PushID(layer->NextWidgetId());
    ImGui::SetCursorScreenPos(ImVec2(rect.x, rect.y));
    bool pressed = ImGui::InvisibleButton("##button", ImVec2(rect.width, rect.height));
    // Both queries refer to the last item submitted, so they must directly follow InvisibleButton.
    bool held = ImGui::IsItemActive();
    bool hovered = ImGui::IsItemHovered();
    ImGui::PopID();
    Rgba fill = style.background;
    float lift = held ? 0.25f : (hovered ? 0.1f : 0.0f);
    fill = {fill.r + lift, fill.g + lift, fill.b + lift, fill.a};
    float rounding = std::min(rect.height, rect.width) * 0.12f;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(ImVec2(rect.x, rect.y), ImVec2(rect.XMax(), rect.YMax()), ToColor(fill), rounding);
    // The outline's line is centred on its path: half a pixel in, so none of it falls off the screen.
    draw->AddRect(ImVec2(rect.x + 0.5f, rect.y + 0.5f), ImVec2(rect.XMax() - 0.5f, rect.YMax() - 0.5f),
                  ToColor({1, 1, 1, 0.35f}), rounding);
    DrawStyledText(*layer, rect, text, style);
    return pressed;
}

void GUI::Label(RectF rect, std::string_view text)
{
    Label(rect, text, Skin().label);
}

void GUI::Label(RectF rect, std::string_view text, const GUIStyle& style)
{
    if (ImGuiLayer* layer = ImGuiLayer::Active())
        DrawStyledText(*layer, rect, text, style);
}

void GUI::Box(RectF rect, std::string_view text)
{
    ImGuiLayer* layer = ImGuiLayer::Active();
    if (!layer)
        return;
    const GUIStyle& style = Skin().box;
    ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(rect.x, rect.y), ImVec2(rect.XMax(), rect.YMax()),
                                              ToColor(style.background), 4.0f);
    DrawStyledText(*layer, rect, text, style);
}

void GUI::DrawTexture(RectF rect, std::string_view texturePath)
{
    if (!ImGuiLayer::Active())
        return;
    Texture* texture = TextureCache::Instance().Get(texturePath);
    if (!texture)
        return;
    // ImGui passes the texture handle through untouched; the GL name is widened to pointer size
    // before the cast.
    auto id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture->GlId()));
    ImGui::GetWindowDrawList()->AddImage(id, ImVec2(rect.x, rect.y), ImVec2(rect.XMax(), rect.YMax()));
}

} // namespace Platform
