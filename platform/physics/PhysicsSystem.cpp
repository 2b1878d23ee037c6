#include "platform/physics/PhysicsSystem.h"

#include "platform/core/engine/CallbackGuard.h"
#include "platform/core/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace Platform
{

PhysicsSystem& PhysicsSystem::Get()
{
    return Engine::Current().GetSystem<PhysicsSystem>();
}

void PhysicsSystem::FixedStep(float step)
{
    SyncTransforms();
    m_world.Step(step);
    WriteBack();
    DeliverTriggers();
}

// ---------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------

BodyId PhysicsSystem::NearestBody(const Collider& collider, const Rigidbody* except) const
{
    for (const GameObject* o = &collider.GetGameObject(); o; o = o->ParentObject())
        for (const auto& c : o->Components())
            if (const Rigidbody* body = c->AsRigidbody(); body && body != except && body->InWorld())
                return body->WorldId();
    return {};
}

void PhysicsSystem::AddCollider(Collider& collider)
{
    if (collider.InWorld())
        return;
    GameObject& o = collider.GetGameObject();
    Transform& t = o.GetTransform();
    t.SetWatched(true);
    ColliderDesc d;
    d.shape = collider.Shape();
    d.position = t.Position();
    d.rotation = t.Rotation();
    d.scale = t.LossyScale();
    d.layer = o.Layer();
    d.isTrigger = collider.IsTrigger();
    d.enabled = collider.Enabled() && o.ActiveInHierarchy();
    d.body = NearestBody(collider);
    d.user = &collider;
    collider.SetWorldId(m_world.AddCollider(d));
}

void PhysicsSystem::RemoveCollider(Collider& collider)
{
    if (!collider.InWorld())
        return;
    m_world.RemoveCollider(collider.WorldId());
    collider.SetWorldId({});
}

void PhysicsSystem::AddBody(Rigidbody& body)
{
    if (body.InWorld())
        return;
    GameObject& o = body.GetGameObject();
    Transform& t = o.GetTransform();
    t.SetWatched(true);
    BodyDesc d;
    d.position = t.Position();
    d.rotation = t.Rotation();
    d.mass = body.Mass();
    d.drag = body.Drag();
    d.isKinematic = body.IsKinematic();
    d.useGravity = body.UseGravity();
    d.freezeRotation = body.FreezeRotation();
    d.enabled = o.ActiveInHierarchy();
    d.user = &body;
    BodyId id = m_world.AddBody(d);
    body.SetWorldId(id);
    // Colliders that woke before their body (further down, or earlier on the object) join it now.
    for (Collider* c : o.GetComponentsInChildren<Collider>(true))
        if (c->InWorld() && m_world.ColliderBody(c->WorldId()) != id && NearestBody(*c) == id)
            m_world.SetColliderBody(c->WorldId(), id);
}

void PhysicsSystem::RemoveBody(Rigidbody& body)
{
    BodyId id = body.WorldId();
    if (id.IsNull())
        return;
    // Colliders pass to the next body up, or become static where they are.
    for (ColliderId c : m_world.BodyColliders(id))
        m_world.SetColliderBody(c, NearestBody(*ColliderOf(c), &body));
    m_world.RemoveBody(id);
    body.SetWorldId({});
}

// ---------------------------------------------------------------------------
// Sync and write-back
// ---------------------------------------------------------------------------

void PhysicsSystem::SyncTransforms()
{
    std::vector<Transform*> changed = Engine::Current().ChangedTransforms().Take();
    if (changed.empty())
        return;
    // Bodies first: a collider's pose on its body is taken relative to the body's new pose.
    for (Transform* t : changed)
        for (const auto& c : t->GetGameObject().Components())
            if (Rigidbody* body = c->AsRigidbody(); body && body->InWorld())
                SyncBody(*body);
    for (Transform* t : changed)
        for (const auto& c : t->GetGameObject().Components())
            if (Collider* collider = c->AsCollider(); collider && collider->InWorld())
                SyncCollider(*collider);
}

void PhysicsSystem::SyncBody(Rigidbody& body)
{
    BodyId id = body.WorldId();
    GameObject& o = body.GetGameObject();
    m_world.SetBodyEnabled(id, o.ActiveInHierarchy());
    Transform& t = o.GetTransform();
    Vec3 p = t.Position();
    Quat q = t.Rotation();
    Vec3 worldPosition;
    Quat worldRotation;
    m_world.BodyPose(id, worldPosition, worldRotation);
    // The write-back of the last step comes round again as a change: only a real move teleports.
    if ((p - worldPosition).SqrLength() > 1e-10f || std::fabs(Quat::Dot(q, worldRotation)) < 1.0f - 1e-7f)
        m_world.SetBodyPose(id, p, q);
}

void PhysicsSystem::SyncCollider(Collider& collider)
{
    ColliderId id = collider.WorldId();
    GameObject& o = collider.GetGameObject();
    Transform& t = o.GetTransform();
    m_world.SetColliderLayer(id, o.Layer());
    m_world.SetColliderEnabled(id, collider.Enabled() && o.ActiveInHierarchy());
    BodyId body = NearestBody(collider);
    if (body != m_world.ColliderBody(id))
        m_world.SetColliderBody(id, body);
    m_world.SetColliderPose(id, t.Position(), t.Rotation(), t.LossyScale());
}

void PhysicsSystem::WriteBack()
{
    const std::vector<BodyId>& moved = m_world.MovedBodies();
    if (moved.empty())
        return;
    for (BodyId id : moved)
    {
        auto* body = static_cast<Rigidbody*>(m_world.BodyUser(id));
        Vec3 position;
        Quat rotation;
        m_world.BodyPose(id, position, rotation);
        body->GetTransform().SetPositionAndRotation(position, rotation);
    }
    // Nothing ran since the step's sync, so every change waiting now is one just
    // written: the colliders on a moved body stand where the world put them
    // (syncing them would find nothing to do, every step, for every mower). The
    // bodies are synced as they would have been (a written pose can come back a
    // rounding away from the world's, which teleports the body), and so is what
    // the world did not place itself.
    std::vector<Transform*> changed = Engine::Current().ChangedTransforms().Take();
    for (Transform* t : changed)
        for (const auto& c : t->GetGameObject().Components())
            if (Rigidbody* body = c->AsRigidbody(); body && body->InWorld())
                SyncBody(*body);
    for (Transform* t : changed)
        for (const auto& c : t->GetGameObject().Components())
            if (Collider* collider = c->AsCollider();
                collider && collider->InWorld() && !m_world.ColliderMovedByStep(collider->WorldId()))
                SyncCollider(*collider);
}

// ---------------------------------------------------------------------------
// Trigger reports
// ---------------------------------------------------------------------------

namespace
{
bool Reportable(const Collider& c)
{
    return c.Enabled() && c.GetGameObject().ActiveInHierarchy();
}

/// Hands `other` to every enabled OnTriggerStay of `self`'s object; true when any ran.
bool Send(Collider& self, Collider& other)
{
    GameObject& o = self.GetGameObject();
    const auto& components = o.Components();
    bool ran = false;
    // Index loop: a handler may add components to its own object.
    size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i)
    {
        Component* c = components[i].get();
        if (!(c->CallbackMask() & CB_TRIGGER_STAY) || !c->Enabled())
            continue;
        if (!o.ActiveInHierarchy())
            break;
        ran = true;
        CallbackGuard::Run(*c, "OnTriggerStay", [&] { c->OnTriggerStay(other); });
    }
    return ran;
}
} // namespace

void PhysicsSystem::DeliverTriggers()
{
    m_world.FindTriggerPairs(m_pairs);
    for (const TriggerPair& p : m_pairs)
    {
        auto* a = static_cast<Collider*>(p.userA);
        auto* b = static_cast<Collider*>(p.userB);
        // A handler earlier in this step may have switched either collider off.
        if (!Reportable(*a) || !Reportable(*b))
            continue;
        if (Send(*a, *b) && (!Reportable(*a) || !Reportable(*b)))
            continue;
        Send(*b, *a);
    }
}

} // namespace Platform
