#include "game/mowers/RotatingBladePlObj.h"

#include "app/input/InputManager.h"
#include "game/round/GameManager.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/time/Time.h"
#include "platform/physics/Rigidbody.h"
// Joystick.h reads its RectTransform handles inline; it needs the full type first.
#include "platform/ui/RectTransform.h"

#include "platform/ui/Joystick.h"

using namespace Platform;

namespace Pellora
{

void RotatingBladePlObj::Describe(TypeBuilder<RotatingBladePlObj>& t)
{
    t.Field("m_joystick", &RotatingBladePlObj::m_joystick);
    t.Field("m_speed", &RotatingBladePlObj::m_speed);
    t.Field("m_resistance", &RotatingBladePlObj::m_resistance);
    t.Field("m_flickPower", &RotatingBladePlObj::m_flickPower);
}

void RotatingBladePlObj::Start()
{
    m_gameManager = GameManager::Instance();
    m_input = BaseSystem::InputManager::instance();
    m_rigidbody = GetComponent<Rigidbody>();
    if (!m_rigidbody)
        Log::Error("Pellora.RotatingBladePlObj on '" + Name() +
                   "': no Rigidbody on the object; flicks do nothing");
}

void RotatingBladePlObj::Update()
{
    BaseSystem::InputManager* input = m_input.Get();
    if (!input)
        return;
    m_stroke.Feed(input->GetFirstTouchInfoRecord());
    if (!m_stroke.Ended())
        return;
    Vec2 start, end;
    // The input manager's flick where it sees one, as it measures it; else the stroke's end.
    if (!input->GetFlickPosition(start, end) &&
        !m_stroke.Release(BaseSystem::InputManager::FLICK_DISTANCE_RATE, start, end))
        return;
    // Screen y points down, so a flick up the screen pushes toward world +z.
    m_flickImpulse = Vec3(end.x - start.x, 0.0f, start.y - end.y) * m_flickPower;
    m_hasFlick = true;
}

void RotatingBladePlObj::FixedUpdate()
{
    const float step = Time::DeltaTime();
    Vec3 in;
    if (UI::Joystick* stick = m_joystick.Get())
        in = Vec3(stick->Horizontal(), 0.0f, stick->Vertical());
    m_angle = 0.0f;
    // SignedAngle reads 0 when either vector is zero: a released stick adds no spin.
    m_angle = Vec3::SignedAngle(m_oldForward, in, Vec3::Up());
    m_speed += m_angle;
    GetTransform().Rotate(Vec3::Up(), m_speed * step);
    if (m_speed > STOP_BAND || m_speed < -STOP_BAND)
        m_speed *= m_resistance;
    else
        m_speed = 0.0f;

    // Once the ranking is fixed the blade halts like every mower: a slide would cut and score behind it.
    // Held, too: a gem still in the air when the round ended would push it on landing.
    if (const GameManager* game = m_gameManager.Get(); game && game->IsRankingFixed())
    {
        if (Rigidbody* body = m_rigidbody.Get())
        {
            body->SetVelocity(Vec3::Zero());
            body->SetIsKinematic(true);
        }
        m_hasFlick = false;
        m_oldForward = in;
        return;
    }
    if (m_hasFlick)
    {
        if (Rigidbody* body = m_rigidbody.Get())
            body->AddForce(m_flickImpulse, ForceMode::Impulse);
        m_hasFlick = false;
    }
    m_oldForward = in;
}

} // namespace Pellora
