#pragma once
#include "platform/math/RectF.h"
#include "platform/math/Rgba.h"
#include "platform/render/TextLayout.h"

#include <string_view>

namespace Platform
{

/// How an immediate-mode GUI widget shows its text. A size of 0 takes the skin's default.
struct GUIStyle
{
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Rgba textColor = Rgba::White();
    bool wordWrap = true;
    /// The fill behind buttons and boxes (transparent for labels).
    Rgba background{0.0f, 0.0f, 0.0f, 0.0f};
    /// Pixels between the rectangle's edges and the text, so no glyph is cut at the screen's edge.
    float padding = 0.0f;
};

/// The styles the widgets use when none is given.
struct GUISkin
{
    GUIStyle label;
    GUIStyle button;
    GUIStyle box;
    /// Text size when a style's fontSize is 0.
    int defaultFontSize = 20;
};

/// The immediate-mode GUI of the OnGUI callbacks (developer scenes).
/// Rectangles are screen pixels with the origin at the top-left corner.
/// Outside a GUI pass (headless runs, tests without a window) the widgets do
/// nothing and buttons report no press.
class GUI
{
public:
    /// The current skin; copy a style from it to change its size.
    static GUISkin& Skin();
    /// Draws a button; true in the pass in which it was pressed (released over it).
    static bool Button(RectF rect, std::string_view text);
    static bool Button(RectF rect, std::string_view text, const GUIStyle& style);
    /// Draws text in a rectangle.
    static void Label(RectF rect, std::string_view text);
    static void Label(RectF rect, std::string_view text, const GUIStyle& style);
    /// A filled box with a caption.
    static void Box(RectF rect, std::string_view text);
    /// Draws a texture (TextureCache path) stretched over the rectangle.
    static void DrawTexture(RectF rect, std::string_view texturePath);
    /// Whether a GUI pass is running, so widgets show and respond.
    static bool IsActive();
};

} // namespace Platform
