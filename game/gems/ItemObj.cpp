#include "game/gems/ItemObj.h"

#include "game/hud/UIAddScoreText.h"
#include "game/round/GameManager.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/time/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"

using namespace Platform;

namespace Pellora
{

void ItemObj::Describe(TypeBuilder<ItemObj>& t)
{
    t.Field("m_score", &ItemObj::m_score);
    t.Field("m_effect", &ItemObj::m_effect);
    t.Field("m_coolTime", &ItemObj::m_coolTime);
    t.Field("m_existenceTime", &ItemObj::m_existenceTime);
}

namespace
{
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
}

void ItemObj::Update()
{
    const float dt = Time::DeltaTime();
    if (m_coolTime > 0.0f)
        m_coolTime -= dt;
    m_activTime += dt;
    const GameManager* game = m_gameManager.Get();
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
    if (m_isTaken || m_coolTime > 0.0f)
        return;
    // Once the ranking is fixed a gem only shrinks away: a pick-up would score behind it.
    if (const GameManager* game = m_gameManager.Get(); game && game->IsRankingFixed())
        return;
    GameObject* user = &other.GetGameObject();
    if (other.CompareTag("Cutter"))
        user = &other.GetTransform().Root()->GetGameObject();
    if (user->CompareTag("Player") || user->CompareTag("NPC"))
        Break(user->GetTransform());
}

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
