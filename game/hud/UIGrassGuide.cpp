/*
 * Steers an offscreen marker towards grass the player cannot see, and keeps the screen direction
 * and edge point for other code to read. Update first refreshes m_view, which the visibility tests
 * rely on, then lets Choose pick a tile at intervals and recomputes the pointing each frame.
 * Choose hands its result to Point, which sets m_target and the marker's target together so that
 * the two agree. Outside play both are cleared.
 */
#include "game/hud/UIGrassGuide.h"

#include "game/field/BreakObjectManager.h"
#include "game/field/GrassObj.h"
#include "game/hud/UIOffscreenMarker.h"
#include "game/round/GameManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Screen.h"
#include "platform/core/time/Time.h"
#include "platform/ui/Text.h"

#include <string>

using namespace Platform;

namespace Pellora
{

namespace
{
Handle<UIGrassGuide> s_current;
} // namespace

void UIGrassGuide::Describe(TypeBuilder<UIGrassGuide>& t)
{
    t.Field("m_marker", &UIGrassGuide::m_marker);
    t.Field("m_countText", &UIGrassGuide::m_countText);
    t.Field("m_littleLeft", &UIGrassGuide::m_littleLeft);
    t.Field("m_chooseInterval", &UIGrassGuide::m_chooseInterval);
}

void UIGrassGuide::Awake()
{
    // A later guide leaves the handle alone while the first one exists. Current does not fall back
    // to it either: it gives nullptr while the registered guide is inactive or disabled.
    if (!s_current)
        s_current = this;
}

UIGrassGuide* UIGrassGuide::Current()
{
    UIGrassGuide* guide = s_current.Get();
    return guide && guide->IsActiveAndEnabled() ? guide : nullptr;
}

void UIGrassGuide::Start()
{
    m_game = GameManager::Instance();
    // The player's character is the root tagged "Player": the mower, the fencer or the blade.
    for (GameObject* o : GameObject::FindGameObjectsWithTag("Player"))
        if (o->GetTransform().Parent() == nullptr)
        {
            m_player = &o->GetTransform();
            break;
        }
    // Rivals are gathered once, here; Choose skips a handle whose object has gone.
    for (GameObject* o : GameObject::FindGameObjectsWithTag("NPC"))
        if (o->GetTransform().Parent() == nullptr)
            m_rivals.emplace_back(&o->GetTransform());
    Point(nullptr);
}

GrassObj* UIGrassGuide::Target() const
{
    return m_target.Get();
}

void UIGrassGuide::Point(GrassObj* tile)
{
    m_target = tile;
    if (UIOffscreenMarker* marker = m_marker.Get())
        marker->SetTarget(tile ? &tile->GetTransform() : nullptr);
    // Only clearing resets the pointing here. A new tile does not switch it on, because Update
    // must first check that the tile is out of view.
    if (!tile)
    {
        m_pointing = false;
        m_direction = {};
    }
}

void UIGrassGuide::Choose()
{
    const BreakObjectManager* field = BreakObjectManager::Instance();
    const Transform* player = m_player.Get();
    if (!field || !player)
    {
        Point(nullptr);
        return;
    }
    // With m_littleLeft at 0.1 and 200 starting tiles, this holds from 20 tiles down; above that,
    // any grass in view is enough to drop the arrow.
    const bool littleLeft =
        static_cast<float>(field->Count()) <= m_littleLeft * static_cast<float>(field->MaxCount());
    if (!littleLeft && m_view.ShowsGrass())
    {
        Point(nullptr);
        return;
    }
    const Vec3 from = player->Position();
    auto outOfView = [&](const GrassObj& tile)
    { return !m_view.Shows(tile.GetTransform().Position() + Vec3::Up() * ScreenView::SEEN_HEIGHT); };
    // The way to grass the player gets to first: a rival nearer to it would be there before.
    auto ours = [&](const GrassObj& tile)
    {
        const Vec3 at = tile.GetTransform().Position();
        const float mine = Vec3::Distance(at, from);
        for (const Handle<Transform>& rival : m_rivals)
            if (const Transform* r = rival.Get(); r && Vec3::Distance(at, r->Position()) < mine)
                return false;
        return outOfView(tile);
    };
    // First pass: only tiles where no rival is strictly nearer, so a tie still counts as the
    // player's. The second pass drops that condition, so a player beaten to every hidden tile
    // still gets an arrow.
    GrassObj* best = field->Grid().FindNearest(from, ours);
    if (!best)
        best = field->Grid().FindNearest(from, outOfView);
    // An arrow that swings from one tile to another as the rivals move is no way to follow: the tile it
    // points at stays while it stands out of view, unless another is clearly nearer.
    if (GrassObj* kept = m_target.Get();
        kept && best && kept != best && !kept->IsBroken() && outOfView(*kept) &&
        Vec3::Distance(best->GetTransform().Position(), from) >
            KEEP_SHARE * Vec3::Distance(kept->GetTransform().Position(), from))
        best = kept;
    // The kept tile wins unless the new one is nearer than KEEP_SHARE of its distance: with the
    // old tile 10 away, one at 8 changes nothing and one at 6 takes over. Null, when no tile is
    // out of view, clears the arrow.
    Point(best);
}

void UIGrassGuide::Update()
{
    const GameManager* game = m_game.Get();
    const bool playing = game && game->IsGamePlay() && !game->IsGameEnd();
    if (!playing || !m_view.Update())
    {
        if (m_target || m_pointing)
            Point(nullptr);
        return;
    }
    const float now = Time::GameTime();
    GrassObj* tile = m_target.Get();
    // A broken target forces a choice at once instead of waiting out the interval, which then
    // restarts from now.
    if (now >= m_nextChoice || (tile && tile->IsBroken()))
    {
        m_nextChoice = now + m_chooseInterval;
        Choose();
        tile = m_target.Get();
    }
    // The text is written only when the number changes; m_shownCount starts at -1, so even a first
    // count of 0 gets written.
    if (const BreakObjectManager* field = BreakObjectManager::Instance())
        if (UI::Text* text = m_countText.Get(); text && field->Count() != m_shownCount)
        {
            m_shownCount = field->Count();
            text->SetText(std::to_string(m_shownCount));
        }
    const Vec3 at = tile ? tile->GetTransform().Position() + Vec3::Up() * ScreenView::SEEN_HEIGHT : Vec3{};
    // Once the tile comes into view the arrow has done its work; the next choice finds another.
    m_pointing = tile && !tile->IsBroken() && !m_view.Shows(at);
    // m_target stays set here, so Target can return a tile while IsPointing is false.
    if (!m_pointing)
    {
        m_direction = {};
        return;
    }
    bool inFront = false;
    const Vec2 p = m_view.ScreenPoint(at, inFront);
    const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // Only the top is inset, by the HUD's share of the height. The call also fills m_direction
    // with the unit vector.
    m_edgePoint = UIOffscreenMarker::EdgePoint(p, !inFront, screen, {},
                                               {0.0f, screen.y * ScreenView::HUD_SHARE}, m_direction);
}

} // namespace Pellora
