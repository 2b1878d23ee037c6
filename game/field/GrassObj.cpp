/*
 * Runs a field tile from standing to cut and back. A cutter's touch breaks the tile, pays out
 * score and perhaps a gem, and may schedule the regrowth, which raises the tile again over several
 * frames. m_isBroken guards against a second cut, and m_field passes the changes on to the field's
 * counts.
 */
#include "game/field/GrassObj.h"

#include "game/gems/ItemManager.h"
#include "game/round/GameManager.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Random.h"
#include "platform/core/time/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WorldShape.h"

#include <cmath>

using namespace Platform;

namespace Pellora
{

void GrassObj::Describe(TypeBuilder<GrassObj>& t)
{
    t.Field("m_type", &GrassObj::m_type).EnumNames({"Normal", "Flower"});
    t.Field("m_normal", &GrassObj::m_normal);
    t.Field("m_broken", &GrassObj::m_broken);
    t.Field("m_effect", &GrassObj::m_effect);
    t.Field("m_collider", &GrassObj::m_collider);
    t.Field("m_score", &GrassObj::m_score);
    t.Field("m_reTime", &GrassObj::m_reTime);
    t.Field("m_isRespawn", &GrassObj::m_isRespawn);
    // Invoke in OnTriggerStay finds the method by this name, so the two strings must match.
    t.Invokable("Respawn", &GrassObj::Respawn);
}

// For a flower this must run before Start(), which otherwise takes it for one placed by hand and
// makes the field expect flowers everywhere.
void GrassObj::AttachToField(BreakObjectManager& field)
{
    const Vec3 at = GetTransform().Position();
    if (m_type == GrassType::Normal)
        m_field.AttachGrass(field, *this, at);
    else
        m_field.AttachFlower(field, at, FlowerReach(at));
}

float GrassObj::FlowerReach(Vec3 at) const
{
    const Collider* collider = m_collider.Get();
    if (!collider)
        return 0.0f;
    // Worked out from the shape, not asked of the world: the tile may not be in it yet.
    const Transform& t = collider->GetTransform();
    const WorldShape shape = WorldShape::From(collider->Shape(), t.Position(), t.Rotation(), t.LossyScale());
    const Vec3 extent = shape.Extent();
    // Ground distance to the shape's centre plus the diagonal of its extent: a centre off by 0.3
    // and 0.4 gives 0.5, an extent of 0.6 by 0.8 gives 1, together 1.5.
    return std::hypot(shape.center.x - at.x, shape.center.z - at.z) + std::hypot(extent.x, extent.z);
}

bool GrassObj::MarkRemovedByField()
{
    return m_field.MarkRemoved();
}

void GrassObj::Start()
{
    // A flower placed by hand beside a field's tiles: the field's flower counts no longer tell all.
    if (m_type == GrassType::Flower)
        m_field.NoteHandPlacedFlower();
    if (GameObject* normal = m_normal.Get())
        normal->SetActive(true);
    if (GameObject* broken = m_broken.Get())
        broken->SetActive(false);
}

void GrassObj::OnTriggerStay(Collider& other)
{
    if (m_isBroken || !other.CompareTag("Cutter"))
        return;
    // A flower growing back under a mower parked at the finish would score behind the ranking.
    if (const GameManager* game = GameManager::Instance(); game && game->IsRankingFixed())
        return;
    // Sets m_isBroken, so further trigger calls for this tile return early and it scores once per
    // growth.
    Break();
    // The tag is tested on the touching collider, but score, cut count and gem direction belong to
    // the top object of its hierarchy.
    GameObject& root = other.GetTransform().Root()->GetGameObject();
    if (GameManager* game = GameManager::Instance())
    {
        game->AddScore(&root, m_score, ScoreKind::Grass);
        game->CountCut(&root, m_type == GrassType::Flower);
    }
    // Flowers draw no random number, and the draw comes before the manager lookup, so the random
    // sequence does not depend on a manager being there.
    if (m_type != GrassType::Flower && Random::Value() < GEM_CHANCE)
        if (ItemManager* items = ItemManager::Instance())
            items->PopItem(ItemManager::ItemType::Gem, GetTransform(), root.GetTransform().Forward());
    if (root.CompareTag("Player"))
        if (GameManager* game = GameManager::Instance())
            game->Vibration();
    // An m_reTime of 10 gives a wait between 8 and 12, so tiles cut together do not all grow back
    // at once.
    if (m_isRespawn)
        Invoke("Respawn", Random::Range(0.8f * m_reTime, 1.2f * m_reTime));
}

void GrassObj::Break()
{
    if (m_type != GrassType::Flower)
        m_field.SetGrassStanding(false);
    else if (!m_isBroken)
        m_field.SetFlowerStanding(false);
    if (GameObject* normal = m_normal.Get())
        normal->SetActive(false);
    if (GameObject* broken = m_broken.Get())
        broken->SetActive(true);
    if (m_effect)
        if (GameObject* effect = Instantiate(m_effect, &GetTransform()))
            Destroy(*effect, EFFECT_LIFETIME);
    if (Collider* collider = m_collider.Get())
        collider->SetEnabled(false);
    // Set last, because the flower branch above needs the old value to count a flower off only
    // once.
    m_isBroken = true;
}

void GrassObj::Respawn()
{
    StartCoroutine(Co_Respawn());
}

Task GrassObj::Co_Respawn()
{
    Handle<GameObject> normal = m_normal;
    // Without its normal object the tile stays broken and is not counted as standing again.
    if (!normal)
        co_return;
    const Vec3 home = normal->GetTransform().Position();
    const Vec3 start = home - Vec3::Up() * RESPAWN_DEPTH;
    normal->GetTransform().SetPosition(start);
    normal->SetActive(true);
    for (float t = 0.0f; t / RESPAWN_RISE_TIME < 1.0f; t += Time::DeltaTime())
    {
        normal->GetTransform().SetPosition(Vec3::Lerp(start, home, t / RESPAWN_RISE_TIME));
        co_await WaitForNextFrame{};
        // The object may have been destroyed during the wait, so the handle is tested again before
        // each use.
        if (!normal)
            co_return;
    }
    // The loop ends without drawing the full height, so the exact position is set here.
    normal->GetTransform().SetPosition(home);
    if (GameObject* broken = m_broken.Get())
        broken->SetActive(false);
    // The collider and m_isBroken change only after the rise, so a tile still growing can't be
    // cut.
    if (Collider* collider = m_collider.Get())
        collider->SetEnabled(true);
    m_isBroken = false;
    if (m_type != GrassType::Flower)
        m_field.SetGrassStanding(true);
    else
        m_field.SetFlowerStanding(true);
}

// A flower already cut was counted off in Break(), so only a standing one reports here; a second
// report would push the grid's flower count below its true value.
void GrassObj::OnDestroy()
{
    if (m_type != GrassType::Flower)
        m_field.GrassDestroyed();
    else if (!m_isBroken)
        m_field.SetFlowerStanding(false);
}

} // namespace Pellora
