/*
 * Steers a character by writing joystick axes, so the character's own code does the moving. Start
 * settles which character, stick and blade to use; Update then keeps a target tile, measures the
 * blade's distance to it and points the stick that way. PickTarget chooses through the rival race,
 * passing over tiles on the ignore list, which Update fills when a target brings no progress. The
 * target, its best distance and the time of last progress belong together and change together in
 * PickTarget.
 */
#include "game/pilots/Autopilot.h"

#include "game/field/BreakObjectManager.h"
#include "game/field/GrassObj.h"
#include "game/mowers/PlayerFencerObj.h"
#include "game/mowers/PlayerObj.h"
#include "game/round/GameManager.h"
#include "game/round/RoundOptions.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/time/Time.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <limits>

using namespace Platform;

namespace Pellora
{

void Autopilot::Describe(TypeBuilder<Autopilot>& t)
{
    t.Field("m_player", &Autopilot::m_player);
    t.Field("m_joystick", &Autopilot::m_joystick);
    t.Field("m_alwaysOn", &Autopilot::m_alwaysOn);
}

bool Autopilot::WantedInThisRun()
{
    return RoundOptions::Current().PilotOfThisRun() == Pilot::Full;
}

void Autopilot::Start()
{
    if (!m_alwaysOn && !WantedInThisRun())
    {
        SetEnabled(false);
        return;
    }
    m_game = GameManager::Instance();
    m_field = BreakObjectManager::Instance();
    // Values set in the scene win; the lookups only fill gaps. The player comes first because the
    // joystick is asked from it next.
    if (!m_player)
        m_player = GetComponent<PlayerObj>();
    if (!m_joystick)
        if (PlayerObj* player = m_player.Get())
            m_joystick = player->Joystick();
    // A character without a joystick field of its own (the fencer) reads the scene's joystick.
    if (!m_joystick)
        if (GameManager* game = m_game.Get(); game && game->JoyStick())
            m_joystick = game->JoyStick()->GetComponent<UI::Joystick>();
    if (!m_joystick)
        Log::Warning("Pellora.Autopilot on '" + Name() + "': no joystick to steer with; it stays idle");
    m_race.Track(Body().GetGameObject());
    float speed = DEFAULT_SPEED;
    if (const PlayerObj* mower = m_player.Get())
        speed = mower->Speed();
    else if (const PlayerFencerObj* fencer = GetComponent<PlayerFencerObj>())
        speed = fencer->Speed();
    m_race.SetSpeeds(speed, speed);
    for (Transform* child : Body().Children())
        if (child->GetGameObject().CompareTag("Cutter"))
        {
            // The first tagged child is taken; without one, BladePosition falls back to the
            // character's own position.
            m_blade = child;
            break;
        }
}

Transform& Autopilot::Body()
{
    return m_player ? m_player->GetTransform() : GetTransform();
}

GrassObj* Autopilot::Target() const
{
    return m_target.Get();
}

Vec3 Autopilot::BladePosition() const
{
    if (Transform* blade = m_blade.Get())
        return blade->Position();
    return m_player ? m_player->GetTransform().Position() : GetTransform().Position();
}

bool Autopilot::IsIgnored(const GrassObj& tile, float now) const
{
    for (const Ignored& i : m_ignored)
        if (i.until > now && i.tile.Get() == &tile)
            return true;
    return false;
}

void Autopilot::PickTarget(Vec3 from, float now)
{
    BreakObjectManager* field = m_field.Get();
    if (!field)
        return;
    // Entries go once their time is up or their tile no longer exists, which keeps the list short.
    std::erase_if(m_ignored, [now](const Ignored& i) { return i.until <= now || !i.tile; });
    // As a player would: a tile a computer mower gets to first is left to it; when every tile is,
    // the one this mower is least behind on.
    const RivalRace::Usable usable = [&](const GrassObj& g) { return !IsIgnored(g, now); };
    GrassObj* tile = m_race.NearestOurs(field->Grid(), from, usable);
    if (!tile)
        tile = m_race.LeastBehind(field->Grid(), from, std::numeric_limits<float>::max(), usable);
    // Progress restarts only for a different tile. Restarting on each repick, every 0.25 s, would
    // keep the 2 s stuck time from ever running out.
    if (tile != m_target.Get())
    {
        m_target = tile;
        m_bestDistance = tile ? Vec3::Distance(tile->GetTransform().Position(), from) : 0.0f;
        m_progressSince = now;
    }
}

void Autopilot::Steer(float h, float v)
{
    if (UI::Joystick* stick = m_joystick.Get())
    {
        stick->SetAxesFromCode(h, v);
        // Set only when a stick took the axes, so Update knows there is something to release.
        m_steering = true;
    }
}

void Autopilot::Update()
{
    const GameManager* game = m_game.Get();
    if (!game || !game->IsGamePlay())
    {
        // The stick is released once, on the first frame out of play; later frames leave it alone.
        if (m_steering)
            if (UI::Joystick* stick = m_joystick.Get())
                stick->ReleaseFromCode();
        m_steering = false;
        return;
    }

    const float now = Time::GameTime();
    const Vec3 blade = BladePosition();
    // The search starts ahead of the blade, but progress below is measured from the blade itself.
    const Vec3 ahead = blade + Body().Forward() * LOOK_AHEAD;

    GrassObj* target = m_target.Get();
    if (!target || target->IsBroken() || now >= m_nextPick)
    {
        PickTarget(ahead, now);
        m_nextPick = now + REPICK_INTERVAL;
        target = m_target.Get();
    }
    if (!target)
    {
        Steer(0.0f, 0.0f);
        return;
    }

    Vec3 to = target->GetTransform().Position() - blade;
    // Height is dropped because the stick steers only in the ground plane.
    to.y = 0.0f;
    const float distance = to.Length();
    // With a best of 4.0, a distance of 3.6 is no progress yet, while 3.5 is and becomes the new
    // best. Small gains still add up, since the best stays put until then.
    if (distance + STUCK_PROGRESS <= m_bestDistance)
    {
        m_bestDistance = distance;
        m_progressSince = now;
    }
    else if (now - m_progressSince > STUCK_TIME)
    {
        // The tile is barred before the target is emptied, so the next Update picks again and
        // passes over it for 5 s.
        m_ignored.push_back({Handle<GrassObj>(target), now + IGNORE_TIME});
        m_target.Reset();
        m_nextPick = now;
        return;
    }
    // Unit length gives full deflection at any distance, and x and z go straight to the stick's
    // axes, which the characters read as world directions.
    const Vec3 dir = to.Normalized();
    Steer(dir.x, dir.z);
}

} // namespace Pellora
