/*
 * Simulates short-lived pieces on the CPU and hands them to the render queue as instances. Emit
 * draws all the random variation at birth, Update only moves pieces and removes expired ones, and
 * AppendTo derives spin, size and fade from a piece's age without changing it.
 */
#include "platform/render/gpu/ParticlePool.h"

#include "platform/math/Mat4.h"
#include "platform/math/Mathf.h"
#include "platform/render/gpu/RenderQueue.h"
#include "platform/render/meshes/MeshLibrary.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

namespace
{
// A xorshift generator. A state of 0 would stay 0 for good, so Emit replaces a zero seed. Next
// keeps the top 24 bits, which a float holds exactly, so its result stays below 1.
struct BurstRandom
{
    uint32_t state;
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};
} // namespace

void ParticlePool::Emit(const BurstSettings& s, Vec3 origin, uint32_t seed)
{
    int mesh = s.mesh >= 0 ? s.mesh : MeshLibrary::Instance().Find("Cube");
    if (s.count <= 0 || mesh < 0)
        return;
    BurstRandom rnd{seed ? seed : 0x9E3779B9u};
    // All pieces draw from one sequence, so adding or removing a draw changes the look of every
    // later piece for the same seed.
    for (int i = 0; i < s.count; ++i)
    {
        // A random direction on the sphere.
        float z = rnd.Range(-1.0f, 1.0f);
        float a = rnd.Range(0.0f, 2.0f * Mathf::PI);
        // Radius of the sphere's circle at height z: 0.6 gives 0.8, and 0.36 + 0.64 = 1 keeps the
        // direction at unit length.
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        Vec3 dir{r * std::cos(a), z, r * std::sin(a)};
        Particle p;
        p.position = origin;
        p.velocity = dir * (s.speed * rnd.Range(0.6f, 1.4f)) + Vec3{0, s.upward * rnd.Range(0.7f, 1.3f), 0};
        p.rotation = Quat::Euler(rnd.Range(0, 360), rnd.Range(0, 360), rnd.Range(0, 360));
        p.spinAxis = Vec3{rnd.Range(-1, 1), rnd.Range(-1, 1), rnd.Range(-1, 1)}.Normalized();
        if (p.spinAxis.SqrLength() < 0.5f)
            p.spinAxis = Vec3::Up();
        // Radians become degrees here for AngleAxis: a spin of 6 gives about 172 to 344 degrees a
        // second.
        p.spinSpeed = s.spin * Mathf::RAD2DEG * rnd.Range(0.5f, 1.0f);
        p.size = s.size * rnd.Range(0.7f, 1.3f);
        p.age = 0.0f;
        // The floor keeps AppendTo from dividing by zero.
        p.lifetime = std::max(s.lifetime * rnd.Range(0.8f, 1.2f), 0.01f);
        p.gravity = s.gravity;
        p.drag = s.drag;
        p.color = s.colors.empty()
                      ? Rgba::White()
                      : s.colors[static_cast<size_t>(rnd.Next() * static_cast<float>(s.colors.size())) %
                                 s.colors.size()];
        p.mesh = mesh;
        p.material = s.material;
        p.shrink = s.shrink;
        m_particles.push_back(p);
    }
}

void ParticlePool::Update(float dt)
{
    if (dt <= 0.0f)
        return;
    for (Particle& p : m_particles)
    {
        p.age += dt;
        p.velocity.y -= p.gravity * dt;
        // Clamped because a long step would otherwise reverse the motion: drag 1.5 over one second
        // gives -0.5.
        p.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
        p.position += p.velocity * dt;
    }
    // Removing expired pieces here keeps age / lifetime below 1 when drawing, so size and alpha
    // never turn negative.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticlePool::AppendTo(RenderQueue& queue) const
{
    for (const Particle& p : m_particles)
    {
        float t = p.age / p.lifetime;
        // Shrinks slowly at first: 75% of the size is left at half the life, 19% at nine tenths.
        float size = p.shrink ? p.size * (1.0f - t * t) : p.size;
        Rgba c = p.color;
        if (!p.shrink)
            c.a *= 1.0f - t;
        // Turns about one axis add up, so the spin so far is one turn: nothing to do per frame
        // when nobody draws (a headless round moves thousands of pieces).
        const Quat spun = (Quat::AngleAxis(p.spinSpeed * p.age, p.spinAxis) * p.rotation).Normalized();
        queue.Add(p.mesh, p.material, Mat4::TRS(p.position, spun, Vec3{size, size, size}), c);
    }
}

} // namespace Platform
