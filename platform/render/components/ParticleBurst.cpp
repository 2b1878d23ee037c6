/*
 * Packs an effect's fields into burst settings and hands them to the render system, which emits
 * the pieces at a world point. Settings looks the mesh up afresh on each call, and Play replaces
 * an unknown one with cubes. Joining and leaving the render system follows the component's life.
 */
#include "platform/render/components/ParticleBurst.h"

#include "platform/core/runtime/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gpu/ParticlePool.h"
#include "platform/render/meshes/MaterialLibrary.h"
#include "platform/render/meshes/MeshLibrary.h"

namespace Platform
{

void ParticleBurst::Awake()
{
    RenderSystem::Join(*this);
}

ParticleBurst::~ParticleBurst()
{
    RenderSystem::Leave(*this);
}

BurstSettings ParticleBurst::Settings() const
{
    BurstSettings s;
    s.count = m_count;
    s.speed = m_speed;
    s.upward = m_upward;
    s.size = m_size;
    s.lifetime = m_lifetime;
    s.gravity = m_gravity;
    s.drag = m_drag;
    s.spin = m_spin;
    s.shrink = m_shrink;
    s.colors = m_colors;
    // This is negative for an unknown name; Play deals with that, but other callers must check it
    // themselves.
    s.mesh = MeshLibrary::Instance().Find(m_mesh);
    s.material = m_material;
    return s;
}

void ParticleBurst::Play()
{
    // An inactive burst is dropped, not postponed, and does not count in PlayCount.
    if (!IsActiveAndEnabled())
        return;
    BurstSettings s = Settings();
    if (s.mesh < 0)
    {
        Log::Warning("ParticleBurst on '" + Name() + "': no built-in mesh named '" + m_mesh +
                     "'; cubes are used");
        // Only the local copy is changed, so m_mesh keeps its name and the warning comes again
        // with each burst.
        s.mesh = MeshLibrary::Instance().Find("Cube");
    }
    ++m_playCount;
    // The offset goes through the transform, so it turns and scales with the object: (0, 1, 0) on
    // an unrotated object of scale 2 emits two units above its origin.
    Engine::Current().GetSystem<RenderSystem>().Emit(s, GetTransform().TransformPoint(m_offset));
}

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& t)
{
    t.Field("m_count", &ParticleBurst::m_count);
    t.Field("m_speed", &ParticleBurst::m_speed);
    t.Field("m_upward", &ParticleBurst::m_upward);
    t.Field("m_size", &ParticleBurst::m_size);
    t.Field("m_lifetime", &ParticleBurst::m_lifetime);
    t.Field("m_gravity", &ParticleBurst::m_gravity);
    t.Field("m_drag", &ParticleBurst::m_drag);
    t.Field("m_spin", &ParticleBurst::m_spin);
    t.Field("m_shrink", &ParticleBurst::m_shrink);
    t.Field("m_colors", &ParticleBurst::m_colors);
    t.Field("m_mesh", &ParticleBurst::m_mesh);
    t.Field("m_material", &ParticleBurst::m_material).GrowingEnumNames(MaterialLibrary::Names());
    t.Field("m_offset", &ParticleBurst::m_offset);
    t.Field("m_playOnEnable", &ParticleBurst::m_playOnEnable);
    t.Field("m_repeatInterval", &ParticleBurst::m_repeatInterval);
}

} // namespace Platform
