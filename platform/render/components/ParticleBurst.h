#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec3.h"
#include "platform/render/meshes/MaterialKind.h"

#include <string>
#include <vector>

namespace Platform
{

struct BurstSettings;

/// An effect object: throws out a burst of small pieces when it becomes active
/// (created from a template, or its object switched on), and again every
/// `m_repeatInterval` seconds while it stays active if that is above 0. The
/// pieces fly in world space, so they stay behind when the object moves on.
/// Fields (see BurstSettings): m_count, m_speed, m_upward, m_size, m_lifetime,
/// m_gravity, m_drag, m_spin (radians per second), m_shrink, m_colors, m_mesh,
/// m_material, m_offset (local emission point), m_playOnEnable, m_repeatInterval.
class ParticleBurst : public Component
{
public:
    /// Plain settings only: templates of it are copied (CopiedFromTemplates).
    using CopiedFromTemplates = ParticleBurst;

    ~ParticleBurst() override;
    void Awake() override;

    /// Throws out one burst now (needs an active object).
    void Play();
    /// Bursts thrown since the component was created.
    int PlayCount() const { return m_playCount; }

    int Count() const { return m_count; }
    void SetCount(int count) { m_count = count; }
    const std::vector<Rgba>& Colors() const { return m_colors; }
    void SetColors(std::vector<Rgba> colors) { m_colors = std::move(colors); }
    /// Seconds between bursts while active; 0 bursts once per activation.
    float RepeatInterval() const { return m_repeatInterval; }
    void SetRepeatInterval(float seconds) { m_repeatInterval = seconds; }
    /// The burst as the particle pool takes it.
    BurstSettings Settings() const;

    static void Describe(TypeBuilder<ParticleBurst>& t);

private:
    friend class RenderSystem;
    int m_count = 12;
    float m_speed = 2.5f;
    float m_upward = 1.5f;
    float m_size = 0.1f;
    float m_lifetime = 0.7f;
    float m_gravity = 9.0f;
    float m_drag = 1.5f;
    float m_spin = 6.0f;
    bool m_shrink = true;
    std::vector<Rgba> m_colors{Rgba{0.45f, 0.8f, 0.25f, 1.0f}};
    std::string m_mesh = "Cube";
    MaterialKind m_material = MaterialKind::Unlit;
    Vec3 m_offset;
    bool m_playOnEnable = true;
    float m_repeatInterval = 0.0f;

    int m_renderIndex = -1;
    bool m_wasActive = false;
    float m_sinceLastBurst = 0.0f;
    int m_playCount = 0;
};

} // namespace Platform
