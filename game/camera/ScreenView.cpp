/*
 * Answers what is visible by projecting world points through a copy of the main camera's matrices.
 * Update takes that copy and must run before the queries, which all work from it until the next
 * Update. Grass is found in two stages: the view's corners are cast onto the ground to get a box,
 * then the standing tiles in that box are tested one by one. Look gathers grass, gems, rivals and
 * the HUD cue into a Glance, which carries its own matrix and screen size so it can be asked about
 * that moment later.
 */
#include "game/camera/ScreenView.h"

#include "game/field/BreakObjectManager.h"
#include "game/field/GrassObj.h"
#include "game/hud/UIGrassGuide.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Screen.h"
#include "platform/render/components/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Platform;

namespace Pellora
{

namespace
{
/// Ground units added round the footprint: tiles are seen a little above the ground.
constexpr float FOOTPRINT_MARGIN = 1.0f;

/// Where `world` lands on a screen of `width` x `height` through `c`, in pixels from the bottom-left.
Vec2 Project(const Mat4& c, float width, float height, Vec3 world, bool& inFront)
{
    const float x = c.At(0, 0) * world.x + c.At(0, 1) * world.y + c.At(0, 2) * world.z + c.At(0, 3);
    const float y = c.At(1, 0) * world.x + c.At(1, 1) * world.y + c.At(1, 2) * world.z + c.At(1, 3);
    const float w = c.At(3, 0) * world.x + c.At(3, 1) * world.y + c.At(3, 2) * world.z + c.At(3, 3);
    inFront = w > 0.0f;
    const float safe = w != 0.0f ? w : 1e-6f;
    return {(x / safe * 0.5f + 0.5f) * width, (y / safe * 0.5f + 0.5f) * height};
}
} // namespace

// Without a camera or a screen size the old matrices stay in place, and m_hasCamera is what makes
// Shows and Footprint answer false. The field is looked up again while its handle is empty.
bool ScreenView::Update()
{
    const Camera* camera = Camera::Main();
    m_hasCamera = camera != nullptr && Screen::Width() > 0 && Screen::Height() > 0;
    if (!m_hasCamera)
        return false;
    m_clip = camera->ProjectionMatrix() * camera->ViewMatrix();
    m_unclip = m_clip.Inverse();
    m_width = static_cast<float>(Screen::Width());
    m_height = static_cast<float>(Screen::Height());
    if (!m_field)
        m_field = BreakObjectManager::Instance();
    return true;
}

Vec2 ScreenView::ScreenPoint(Vec3 world, bool& inFront) const
{
    return Project(m_clip, m_width, m_height, world, inFront);
}

// Pixels count from the bottom, so the HUD bar cuts off the high end: at a height of 1280 the
// limit is 1170.
bool ScreenView::ShowsThrough(const Mat4& clip, float width, float height, Vec3 world)
{
    bool inFront = false;
    const Vec2 p = Project(clip, width, height, world, inFront);
    return inFront && p.x >= 0.0f && p.x <= width && p.y >= 0.0f && p.y <= height * (1.0f - HUD_SHARE);
}

bool ScreenView::Shows(Vec3 world) const
{
    return m_hasCamera && ShowsThrough(m_clip, m_width, m_height, world);
}

// A width of zero marks a look taken without a camera, or no look yet.
bool ScreenView::Glance::Showed(Vec3 world) const
{
    return width > 0.0f && ScreenView::ShowsThrough(clip, width, height, world);
}

bool ScreenView::Glance::RivalWithin(Vec3 world, float distance, float margin) const
{
    return std::any_of(rivals.begin(), rivals.end(),
                       [&](Vec3 rival)
                       { return std::hypot(world.x - rival.x, world.z - rival.z) < distance + margin; });
}

bool ScreenView::Footprint(Vec2& min, Vec2& max) const
{
    if (!m_hasCamera)
        return false;
    min = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    max = {-min.x, -min.y};
    // Clip space is 2 units high, so the share counts double: 1 - 2 * 110 / 1280 is about 0.828,
    // the same row as pixel 1170 of 1280.
    const float top = 1.0f - 2.0f * HUD_SHARE;
    for (const Vec2 corner : {Vec2{-1.0f, -1.0f}, Vec2{1.0f, -1.0f}, Vec2{-1.0f, top}, Vec2{1.0f, top}})
    {
        const Vec3 nearPoint = m_unclip.MultiplyPoint({corner.x, corner.y, -1.0f});
        const Vec3 farPoint = m_unclip.MultiplyPoint({corner.x, corner.y, 1.0f});
        // Where the corner's ray meets the ground, or where it ends when it never does.
        Vec3 ground = farPoint;
        // The ground is the plane y = 0. The ray must start above it and end below it; a near
        // point at y 9 and a far point at y -3 meet it 9 / 12 = 0.75 of the way along.
        if (farPoint.y < nearPoint.y && nearPoint.y > 0.0f && farPoint.y < 0.0f)
            ground = nearPoint + (farPoint - nearPoint) * (nearPoint.y / (nearPoint.y - farPoint.y));
        // The y of these Vec2 values holds world z.
        min = {std::min(min.x, ground.x), std::min(min.y, ground.z)};
        max = {std::max(max.x, ground.x), std::max(max.y, ground.z)};
    }
    min = min - Vec2{FOOTPRINT_MARGIN, FOOTPRINT_MARGIN};
    max = max + Vec2{FOOTPRINT_MARGIN, FOOTPRINT_MARGIN};
    return true;
}

// The box is wider than the view itself, so each tile is tested again with Shows. The visitor gets
// the tile's own position, not the raised point that was tested, and returns true to go on or
// false to stop.
template <class Visit> void ScreenView::ForEachGrassShown(Visit&& visit) const
{
    const BreakObjectManager* field = m_field.Get();
    Vec2 min, max;
    if (!field || !Footprint(min, max))
        return;
    field->Grid().ForEachStandingIn(min.x, min.y, max.x, max.y,
                                    [&](const GrassObj& tile, float x, float z)
                                    {
                                        const Vec3 at{x, tile.GetTransform().Position().y, z};
                                        if (Shows(at + Vec3::Up() * SEEN_HEIGHT))
                                            return visit(at);
                                        return true;
                                    });
}

bool ScreenView::ShowsGrass() const
{
    bool any = false;
    ForEachGrassShown(
        [&](Vec3)
        {
            // Returning false ends the walk at the first visible tile.
            any = true;
            return false;
        });
    return any;
}

// Works from the last Update and does not call it. The glance's lists are cleared and refilled, so
// one Glance can be reused between looks; without a camera they come out empty.
void ScreenView::Look(const Transform* self, float now, Glance& glance)
{
    glance.time = now;
    glance.clip = m_clip;
    glance.width = m_hasCamera ? m_width : 0.0f;
    glance.height = m_height;
    glance.sawSelf = self && Shows(self->Position() + Vec3::Up() * SEEN_HEIGHT);
    glance.self = glance.sawSelf ? self->Position() : Vec3{};
    glance.grass.clear();
    ForEachGrassShown(
        [&](Vec3 at)
        {
            glance.grass.push_back(at);
            return true;
        });
    glance.gems.clear();
    GameObject::FindGameObjectsWithTag("Gem", m_found);
    for (const GameObject* gem : m_found)
        if (const Vec3 at = gem->GetTransform().Position(); Shows(at + Vec3::Up() * SEEN_HEIGHT))
            glance.gems.push_back(at);
    glance.rivals.clear();
    GameObject::FindGameObjectsWithTag("NPC", m_found);
    // Tagged objects that have a parent are passed over, so just root objects count as rivals.
    for (const GameObject* rival : m_found)
        if (const Vec3 at = rival->GetTransform().Position();
            rival->GetTransform().Parent() == nullptr && Shows(at + Vec3::Up() * SEEN_HEIGHT))
            glance.rivals.push_back(at);
    const UIGrassGuide* guide = UIGrassGuide::Current();
    glance.cueShown = guide && guide->IsPointing();
    glance.cue = glance.cueShown ? guide->EdgePoint() : Vec2{};
}

} // namespace Pellora
