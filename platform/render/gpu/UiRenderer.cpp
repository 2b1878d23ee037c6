/*
 * Walks the object tree of each active root canvas that is not in world space and turns its images
 * and texts into quads in the renderer's sprite batch. A UiPass goes down the recursion with the
 * batch, the scale and the current clip. DrawSubtree draws an object's own components, narrows the
 * clip if the object is a scroll viewport, visits the children and then restores the clip. Screen
 * rectangles arrive bottom-up and pass through TopDown before they are drawn or used as clips.
 */
#include "platform/render/gpu/UiRenderer.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Font.h"
#include "platform/render/TextureCache.h"
#include "platform/render/gpu/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Platform
{

namespace
{

// State for one canvas. `clip` mirrors what the batch was last given, so the two have to be
// changed together.
struct UiPass
{
    SpriteBatch& batch;
    float height; // framebuffer pixels; UI rectangles come bottom-up
    float canvasScale;
    std::optional<RectF> clip;

    // The upper edge becomes the new y: at height 600, a rectangle with y 100 and height 50 moves
    // to y 450.
    RectF TopDown(RectF r) const { return {r.x, height - r.y - r.height, r.width, r.height}; }
};

std::optional<RectF> Intersect(const std::optional<RectF>& a, RectF b)
{
    // No clip so far means b alone counts.
    if (!a)
        return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->XMax(), b.XMax()), y1 = std::min(a->YMax(), b.YMax());
    // Rectangles that do not overlap give an empty rectangle rather than nullopt, which would mean
    // no clip at all. For x ranges 0..100 and 150..200 the width is max(0, 100 - 150) = 0.
    return RectF{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void DrawImage(UiPass& pass, const UI::Image& image)
{
    float alpha = image.EffectiveAlpha();
    if (alpha <= 0.0f)
        return;
    RectF rect = pass.TopDown(image.GetRectTransform().ScreenRect());
    Texture* texture = TextureCache::Instance().Get(image.Sprite());
    // Fits the sprite's proportions inside the rectangle and centres it: a square sprite in a 200
    // x 100 rectangle becomes 100 x 100, moved right by 50. The height checks keep both divisions
    // valid.
    if (texture && image.PreserveAspect() && texture->Height() > 0 && rect.height > 0.0f)
    {
        float aspect = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
        float w = rect.width, h = rect.height;
        if (w / h > aspect)
            w = h * aspect;
        else
            h = w / aspect;
        rect = {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
    }
    Rgba c = image.Color();
    // The effective alpha replaces the colour's own alpha; the two are not multiplied here.
    c.a = alpha;
    // A turn about the screen's normal (an arrow pointing somewhere) turns the
    // quad about its pivot; hit testing keeps the unturned rectangle.
    const float degrees = image.GetTransform().Rotation().EulerAngles().z;
    // Whole turns such as 360 or -360 look unturned, so they take the plain path too.
    if (std::fmod(degrees, 360.0f) == 0.0f)
    {
        pass.batch.DrawRect(rect, c, texture);
        return;
    }
    const Vec2 pivot = image.GetRectTransform().Pivot();
    const float cx = rect.x + pivot.x * rect.width;
    // The pivot's y counts from the bottom while rect is y-down, so pivot y 0 lands on the lower
    // edge. After an aspect fit the pivot refers to the fitted rectangle, not the full one.
    const float cy = rect.y + (1.0f - pivot.y) * rect.height;
    // Counter-clockwise on screen is clockwise in these y-down pixels.
    const float radians = -degrees * Mathf::DEG2RAD;
    const float cosA = std::cos(radians), sinA = std::sin(radians);
    // Corners relative to the pivot, in the top-left, top-right, bottom-right, bottom-left order
    // that DrawQuad expects.
    const Vec2 local[4] = {{rect.x - cx, rect.y - cy},
                           {rect.XMax() - cx, rect.y - cy},
                           {rect.XMax() - cx, rect.YMax() - cy},
                           {rect.x - cx, rect.YMax() - cy}};
    Vec3 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = {cx + local[i].x * cosA - local[i].y * sinA, cy + local[i].x * sinA + local[i].y * cosA,
                      0.0f};
    pass.batch.DrawQuad(corners, c, texture);
}

void DrawText(UiPass& pass, const UI::Text& text, Font& font)
{
    float alpha = text.EffectiveAlpha();
    if (alpha <= 0.0f || text.GetText().empty())
        return;
    const UI::RectTransform& rt = text.GetRectTransform();
    RectF screen = rt.ScreenRect();
    // The element's own scale (a countdown that pops up) shrinks its text with it.
    Vec2 size = rt.Size();
    float scale = pass.canvasScale;
    // On-screen size over unscaled size includes both the canvas scale and the element's own: a
    // box 50 high shown 75 high gives 1.5, so font size 20 is set at 30. Width stands in when the
    // height is 0, and the canvas scale when both are.
    if (size.y > 0.0f)
        scale = screen.height / size.y;
    else if (size.x > 0.0f)
        scale = screen.width / size.x;
    TextStyle style;
    style.size = static_cast<float>(text.FontSize()) * scale;
    // The cast relies on the alignment values having the same numbers as TextAnchor.
    style.anchor = static_cast<TextAnchor>(text.Alignment());
    style.lineSpacing = text.LineSpacing();
    style.wrap = true;
    Rgba c = text.Color();
    c.a = alpha;
    pass.batch.DrawText(font, text.GetText(), style, pass.TopDown(screen), c, text.Outline());
}

// A scroll view's viewport: its own object's rectangle, or the one it names (usually a child).
bool IsViewport(const GameObject& object)
{
    auto viewportOf = [&](const GameObject* holder)
    {
        const UI::ScrollRect* scroll = holder ? holder->GetComponent<UI::ScrollRect>() : nullptr;
        // A disabled scroll view, or one that names no viewport, does not clip.
        return scroll && scroll->Enabled() && scroll->Viewport() &&
               &scroll->Viewport()->GetGameObject() == &object;
    };
    // The scroll view is looked for only on the object itself and on its direct parent.
    return viewportOf(&object) || viewportOf(object.ParentObject());
}

void DrawSubtree(UiPass& pass, const GameObject& object, Font* font)
{
    // An inactive object takes its whole subtree with it.
    if (!object.ActiveInHierarchy())
        return;
    for (const auto& component : object.Components())
    {
        if (const auto* image = dynamic_cast<const UI::Image*>(component.get()))
        {
            if (image->IsDrawn())
                DrawImage(pass, *image);
        }
        else if (const auto* text = dynamic_cast<const UI::Text*>(component.get()))
        {
            if (font && text->IsDrawn())
                DrawText(pass, *text, *font);
        }
    }
    if (object.GetTransform().ChildCount() == 0)
        return;
    // The clip changes only after the object's own components are drawn, so a viewport's own image
    // is not cut by it, only by the clips of viewports further up.
    std::optional<RectF> saved = pass.clip;
    if (const auto* rect = object.GetComponent<UI::RectTransform>(); rect && IsViewport(object))
    {
        // Intersecting with the clip in force keeps a nested scroll view inside the outer one.
        pass.clip = Intersect(pass.clip, pass.TopDown(rect->ScreenRect()));
        pass.batch.SetClip(pass.clip);
    }
    for (const Transform* child : object.GetTransform().Children())
        DrawSubtree(pass, child->GetGameObject(), font);
    // Siblings drawn after this object must see the clip it started with. The batch is told only
    // if something changed.
    if (pass.clip != saved)
    {
        pass.clip = saved;
        pass.batch.SetClip(pass.clip);
    }
}

} // namespace

void UiRenderer::Draw(Renderer& renderer, int width, int height)
{
    std::vector<UI::Canvas*> canvases = UI::Canvas::AllRootCanvases();
    if (canvases.empty())
        return;
    SpriteBatch& batch = renderer.Sprites();
    batch.Begin(Mat4::Ortho(0, static_cast<float>(width), static_cast<float>(height), 0, -1, 1), width,
                height);
    // Without a default font the texts are skipped, but images are still drawn.
    Font* font = Font::Default();
    for (UI::Canvas* canvas : canvases)
    {
        if (!canvas->IsActiveAndEnabled() || canvas->GetRenderMode() == UI::RenderMode::WorldSpace)
            continue;
        // Each canvas gets a fresh pass, since scale factors differ and no clip carries over.
        UiPass pass{batch, static_cast<float>(height), canvas->ScaleFactor(), std::nullopt};
        batch.SetClip(std::nullopt);
        DrawSubtree(pass, canvas->GetGameObject(), font);
    }
    batch.SetClip(std::nullopt);
    batch.End();
}

} // namespace Platform
