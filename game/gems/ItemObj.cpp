/*
 * Runs a gem from cool-down to pick-up or shrink-out. Update advances the timers, FixedUpdate
 * steers the body toward a near mower, and OnTriggerStay hands a valid touch to Break; the last
 * two share CanBeTaken as their gate. The scale is changed on this component's own object, while
 * velocity and removal go to the object that Whole finds.
 */
#include "game/gems/ItemObj.h"

#include "game/hud/UIAddScoreText.h"
#include "game/round/GameManager.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/time/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using namespace Platform;

namespace Pellora
{

void ItemObj::Describe(TypeBuilder<ItemObj>& t)
{
    t.Field("m_score", &ItemObj::m_score);
    t.Field("m_effect", &ItemObj::m_effect);
    t.Field("m_coolTime", &ItemObj::m_coolTime);
    t.Field("m_existenceTime", &ItemObj::m_existenceTime);
    t.Field("m_attractRadius", &ItemObj::m_attractRadius);
    t.Field("m_attractSpeed", &ItemObj::m_attractSpeed);
}

namespace
{
// Destroying only the child would leave the parent with the body behind, so removal goes through
// here. Without a parent the component's own object stands in.
GameObject& Whole(Component& part)
{
    GameObject* parent = part.GetGameObject().ParentObject();
    return parent ? *parent : part.GetGameObject();
}
} // namespace

void ItemObj::Start()
{
    m_gameManager = GameManager::Instance();
    firstScele = GetTransform().LocalScale();
    // Mowers are gathered once, and only with the drift switched on, so an empty list also tells
    // FixedUpdate to do nothing. One tagged after this point is not seen.
    if (m_attractRadius > 0.0f)
        for (const char* tag : {"Player", "NPC"})
            for (GameObject* mower : GameObject::FindGameObjectsWithTag(tag))
                m_mowers.emplace_back(&mower->GetTransform());
}

bool ItemObj::CanBeTaken() const
{
    if (m_isTaken || m_coolTime > 0.0f)
        return false;
    // Without a game manager the ranking counts as open, so the gem can still be taken.
    const GameManager* game = m_gameManager.Get();
    return !game || !game->IsRankingFixed();
}

void ItemObj::FixedUpdate()
{
    if (m_mowers.empty() || !CanBeTaken())
        return;
    Rigidbody* body = Whole(*this).GetComponent<Rigidbody>();
    if (!body)
        return;
    const Vec3 at = GetTransform().Position();
    Vec3 pull;
    // Starting at the radius makes it both the cut-off and the first distance to beat; if it is
    // unchanged after the loop, no mower was in reach.
    float nearest = m_attractRadius;
    for (const auto& handle : m_mowers)
        if (const Transform* mower = handle.Get())
        {
            Vec3 to = mower->Position() - at;
            to.y = 0.0f;
            // The lower bound keeps the division below away from zero when a mower stands right
            // over the gem.
            if (const float d = to.Length(); d < nearest && d > 1e-3f)
            {
                nearest = d;
                pull = to / d;
            }
        }
    if (nearest >= m_attractRadius)
        return;
    // Steer the flat part of its motion toward the mower; the fall is left to gravity.
    constexpr float STEER = 0.35f;
    const Vec3 v = body->Velocity();
    const Vec3 goal = pull * m_attractSpeed;
    // Each step closes 35% of the gap to the goal: from rest toward 7 units a second, the speed is
    // 2.45 after one step and about 4.04 after two.
    body->SetVelocity({v.x + (goal.x - v.x) * STEER, v.y, v.z + (goal.z - v.z) * STEER});
}

void ItemObj::Update()
{
    const float dt = Time::DeltaTime();
    if (m_coolTime > 0.0f)
        m_coolTime -= dt;
    m_activTime += dt;
    const GameManager* game = m_gameManager.Get();
    // Either cause starts the same shrink, which begins at full size because m_endTime is still 0.
    // A gem shrinking from age can still be taken, as CanBeTaken does not look at m_endTime.
    if ((game && game->IsGameEnd()) || m_activTime > m_existenceTime)
    {
        if (m_endTime >= 1.0f)
            Destroy(Whole(*this));
        GetTransform().SetLocalScale(Vec3::Lerp(firstScele, Vec3::Zero(), Mathf::Clamp01(m_endTime)));
        m_endTime += dt;
    }
}

void ItemObj::OnTriggerStay(Collider& other)
{
    // Taken once: two mowers touching it in the same physics step would both
    // score it otherwise, since it only goes away at the next clean-up point.
    // Once the ranking is fixed a gem only shrinks away: a pick-up would score behind it.
    if (!CanBeTaken())
        return;
    GameObject* user = &other.GetGameObject();
    // A blade is judged by the tag of the object at its root, which is also the one that scores.
    if (other.CompareTag("Cutter"))
        user = &other.GetTransform().Root()->GetGameObject();
    if (user->CompareTag("Player") || user->CompareTag("NPC"))
        Break(user->GetTransform());
}

// Does not ask CanBeTaken itself, so a caller must do that first or the gem could score twice.
void ItemObj::Break(Transform& user)
{
    m_isTaken = true;
    if (GameManager* game = GameManager::Instance())
    {
        game->AddScore(&user.GetGameObject(), m_score, ScoreKind::Other);
        game->CountGem(&user.GetGameObject());
    }
    if (m_effect)
        if (GameObject* effect = Instantiate(m_effect, &user))
        {
            effect->GetTransform().SetLocalPosition(EFFECT_OFFSET);
            Destroy(*effect, EFFECT_LIFETIME);
            if (UIAddScoreText* text = effect->GetComponentInChildren<UIAddScoreText>())
                text->Play(m_score); // the "+N" over the mower that took it
        }
    Destroy(Whole(*this));
}

} // namespace Pellora
