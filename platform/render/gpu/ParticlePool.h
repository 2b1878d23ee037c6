#pragma once
#include "platform/math/Quat.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec3.h"
#include "platform/render/meshes/MaterialKind.h"

#include <cstdint>
#include <vector>

namespace Platform
{

class RenderQueue;

/// How a burst looks: how many pieces, how they fly, how long they live. Each
/// piece varies its speed, size and life a little around the given values.
struct BurstSettings
{
    int count = 12;
    /// Speed in a random direction, world units per second.
    float speed = 2.5f;
    /// Upward speed added to every piece, so a burst rises before it falls.
    float upward = 1.5f;
    /// Edge length of a piece.
    float size = 0.1f;
    /// Seconds a piece lives.
    float lifetime = 0.7f;
    float gravity = 9.0f;
    /// Fraction of the velocity lost per second.
    float drag = 1.5f;
    /// Radians per second the pieces tumble.
    float spin = 6.0f;
    /// Pieces shrink to nothing over their life instead of fading out.
    bool shrink = true;
    /// Colours picked from at random for each piece.
    std::vector<Rgba> colors{Rgba{0.45f, 0.8f, 0.25f, 1.0f}};
    /// Built-in mesh of each piece ("Cube", "Quad"...) and how it is shaded.
    int mesh = -1;
    MaterialKind material = MaterialKind::Unlit;
};

/// CPU-simulated particle pieces for short bursts (a cut, a pick-up, the
/// victory effect), drawn as instances of one mesh, so a burst adds no draw
/// call of its own once its batch exists.
class ParticlePool
{
public:
    /// Throws out a burst at `origin`; `seed` makes it repeatable.
    void Emit(const BurstSettings& settings, Vec3 origin, uint32_t seed);
    /// Moves every piece by `deltaTime` seconds and drops the dead ones.
    void Update(float deltaTime);
    /// Adds the living pieces to the frame's queue.
    void AppendTo(RenderQueue& queue) const;
    size_t LiveCount() const { return m_particles.size(); }
    void Clear() { m_particles.clear(); }

private:
    struct Particle
    {
        Vec3 position;
        Vec3 velocity;
        Quat rotation; ///< at emission; the spin about one fixed axis is applied when drawn
        Vec3 spinAxis;
        float spinSpeed;
        float size;
        float age;
        float lifetime;
        float gravity;
        float drag;
        Rgba color;
        int mesh;
        MaterialKind material;
        bool shrink;
    };
    std::vector<Particle> m_particles;
};

} // namespace Platform
