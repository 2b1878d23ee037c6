#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/render/meshes/MaterialKind.h"

#include <string>
#include <vector>

namespace Platform
{
class GameObject;
class MeshRenderer;
} // namespace Platform

namespace Pellora
{

/// Fades the scenery (trees, bushes, rocks) that stands between the camera and
/// a mower, so no mower is ever hidden behind a prop: a prop turns see-through
/// while it covers one and comes back once the view is clear. Drawing only
/// (nothing happens where nothing is drawn). The props are the renderers below
/// every object named "Props" under this one, the stage's scenery, which stands
/// still; it sits on the stage manager, whose stage is built as its child.
class PropFader : public Platform::Component
{
public:
    /// After the camera and the mowers have moved: which props cover a mower, and their fade.
    void LateUpdate() override;

    /// Whether a prop whose bounding sphere is (`center`, `radius`) stands between `eye` and `target`.
    static bool Covers(Platform::Vec3 eye, Platform::Vec3 target, Platform::Vec3 center, float radius);
    /// The props found, and how opaque each is drawn now (1 as built).
    size_t PropCount() const { return m_props.size(); }
    float Shown(size_t prop) const { return m_props[prop].shown; }
    Platform::MeshRenderer* Renderer(size_t prop) const;

    static void Describe(Platform::TypeBuilder<PropFader>& t);

private:
    struct Prop
    {
        Platform::Handle<Platform::MeshRenderer> renderer;
        Platform::MaterialKind material = Platform::MaterialKind::Lit;
        float alpha = 1.0f;
        float shown = 1.0f;
        /// Its bounding sphere, taken once: scenery stands still.
        Platform::Vec3 center;
        float radius = 0.0f;
    };
    void Collect();
    void Apply(Prop& prop) const;

    std::vector<std::string> m_tags{"Player", "NPC"};
    float m_fadedAlpha = 0.3f;
    float m_fadeTime = 0.2f;
    /// Height above a mower's origin that must stay in sight (its driver).
    float m_targetHeight = 0.8f;
    /// Share of a prop's bounding sphere that counts as covering (the sphere is loose round a tree).
    float m_boundsShare = 0.75f;

    std::vector<Prop> m_props;
    bool m_collected = false;
    /// The mowers watched, found with the props (a round's mowers stay for the round).
    std::vector<Platform::Handle<Platform::Transform>> m_mowers;
    std::vector<Platform::Vec3> m_targets;
};

} // namespace Pellora
