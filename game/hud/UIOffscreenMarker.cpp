#include "game/hud/UIOffscreenMarker.h"

#include "game/round/GameManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Screen.h"
#include "platform/core/time/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/PoseSmoothing.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Platform;

namespace Pellora
{

namespace
{
/// How far a ray from a box's middle along the unit `direction` runs before it leaves the box of half-size
/// `half`.
float ReachInBox(Vec2 direction, Vec2 half)
{
    float reach = std::numeric_limits<float>::max();
    if (std::fabs(direction.x) > 1e-6f)
        reach = std::min(reach, half.x / std::fabs(direction.x));
    if (std::fabs(direction.y) > 1e-6f)
        reach = std::min(reach, half.y / std::fabs(direction.y));
    return reach;
}
} // namespace

void UIOffscreenMarker::Describe(TypeBuilder<UIOffscreenMarker>& t)
{
    t.Field("m_target", &UIOffscreenMarker::m_target);
    t.Field("m_body", &UIOffscreenMarker::m_body);
    t.Field("m_arrow", &UIOffscreenMarker::m_arrow);
    t.Field("m_arrowGap", &UIOffscreenMarker::m_arrowGap);
    t.Field("m_targetHeight", &UIOffscreenMarker::m_targetHeight);
    t.Field("m_insetMin", &UIOffscreenMarker::m_insetMin);
    t.Field("m_insetMax", &UIOffscreenMarker::m_insetMax);
    t.Field("m_hudHeight", &UIOffscreenMarker::m_hudHeight);
}

void UIOffscreenMarker::Start()
{
    m_game = GameManager::Instance();
    m_rect = GetComponent<UI::RectTransform>();
}

const UI::Canvas* UIOffscreenMarker::RootCanvas()
{
    // Looked up once, not every frame: the walk to the root tests every object on the way.
    if (!m_canvas)
        m_canvas = UI::Canvas::RootCanvasOf(GetGameObject());
    return m_canvas.Get();
}

void UIOffscreenMarker::Show(bool shown)
{
    m_isShown = shown;
    if (GameObject* body = m_body.Get(); body && body->ActiveSelf() != shown)
        body->SetActive(shown);
}

Vec2 UIOffscreenMarker::EdgePoint(Vec2 target, bool behind, Vec2 screen, Vec2 insetMin, Vec2 insetMax,
                                  Vec2& direction)
{
    const Vec2 lo = insetMin;
    const Vec2 hi = screen - insetMax;
    const Vec2 middle = (lo + hi) * 0.5f;
    const Vec2 half{std::max((hi.x - lo.x) * 0.5f, 0.0f), std::max((hi.y - lo.y) * 0.5f, 0.0f)};
    // Behind the camera the projection comes out mirrored through the middle.
    Vec2 d = behind ? middle - target : target - middle;
    const float length = std::hypot(d.x, d.y);
    d = length > 1e-4f ? d / length : Vec2{0.0f, -1.0f};
    direction = d;
    return middle + d * ReachInBox(d, half);
}

std::vector<Vec2>& UIOffscreenMarker::PlacedThisFrame()
{
    static std::vector<Vec2> placed;
    static uint64_t frame = 0;
    if (frame != Time::FrameCount())
    {
        frame = Time::FrameCount();
        placed.clear();
    }
    return placed;
}

Vec2 UIOffscreenMarker::AwayFrom(Vec2 at, Vec2 size, Vec2 edgeMiddle, bool verticalEdge,
                                 const std::vector<Vec2>& taken)
{
    // Slide along the edge towards its middle: towards a corner it could leave the screen.
    const float sign =
        verticalEdge ? (at.y >= edgeMiddle.y ? -1.0f : 1.0f) : (at.x >= edgeMiddle.x ? -1.0f : 1.0f);
    for (size_t tries = 0; tries <= taken.size(); ++tries)
    {
        bool moved = false;
        for (const Vec2& other : taken)
        {
            const Vec2 gap{std::fabs(at.x - other.x), std::fabs(at.y - other.y)};
            if (gap.x >= size.x || gap.y >= size.y)
                continue;
            if (verticalEdge)
                at.y = other.y + sign * size.y;
            else
                at.x = other.x + sign * size.x;
            moved = true;
        }
        if (!moved)
            break;
    }
    return at;
}

void UIOffscreenMarker::LateUpdate()
{
    if (!Application::UpdatesVisuals())
        return;
    const Transform* target = m_target.Get();
    const Camera* camera = Camera::Main();
    const UI::Canvas* canvas = RootCanvas();
    const GameManager* game = m_game.Get();
    const float scale = canvas ? canvas->ScaleFactor() : 0.0f;
    // Only while the round runs: before it the countdown and the hints have the screen,
    // after it the ranking.
    const bool playing = !game || (game->GameStartTime() >= 0.0f && !game->IsGameEnd());
    if (!target || !camera || scale <= 0.0f || !playing)
    {
        Show(false);
        return;
    }
    const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const Vec3 p =
        camera->WorldToScreenPoint(PoseSmoothing::DrawnPositionOf(*target) + Vec3::Up() * m_targetHeight);
    const bool behind = p.z <= 0.0f;
    const bool inSight =
        !behind && p.x >= 0.0f && p.x <= screen.x && p.y >= 0.0f && p.y <= screen.y - m_hudHeight * scale;
    Show(!inSight);
    if (inSight)
        return;

    Vec2 direction;
    const Vec2 at = EdgePoint({p.x, p.y}, behind, screen, m_insetMin * scale, m_insetMax * scale, direction);
    UI::RectTransform* rect = m_rect.Get();
    const Vec2 size = rect ? rect->Size() : Vec2{};
    const Vec2 areaMiddle = (m_insetMin + screen / scale - m_insetMax) * 0.5f;
    const Vec2 areaHalf = (screen / scale - m_insetMin - m_insetMax) * 0.5f;
    // The ray leaves through a side when it runs further sideways, in units of the area, than up or down.
    const bool verticalEdge = std::fabs(direction.x) * areaHalf.y >= std::fabs(direction.y) * areaHalf.x;
    std::vector<Vec2>& taken = PlacedThisFrame();
    // Room for the arrows too: a marker's arrow may point past its neighbour's side.
    const Vec2 room = size + Vec2{2.0f * m_arrowGap, 2.0f * m_arrowGap};
    const Vec2 placed = AwayFrom(at / scale, room, areaMiddle, verticalEdge, taken);
    taken.push_back(placed);
    if (rect)
        rect->SetAnchoredPosition(placed);
    if (UI::RectTransform* arrow = m_arrow.Get())
    {
        // Out of the marker's rectangle along the direction, then the gap.
        const Vec2 half = size * 0.5f;
        arrow->SetAnchoredPosition(direction * (ReachInBox(direction, half) + m_arrowGap));
        // The arrow sprite points up (+y); turn it counter-clockwise onto the direction.
        const float degrees = std::atan2(direction.y, direction.x) * Mathf::RAD2DEG - 90.0f;
        arrow->GetTransform().SetLocalRotation(Quat::Euler(0.0f, 0.0f, degrees));
    }
}

} // namespace Pellora
