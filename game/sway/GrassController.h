#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/data/TemplateRef.h"
#include "platform/math/Vec4.h"

#include <array>
#include <string>
#include <vector>

namespace Pellora
{

/// The grass sway: decorative grass that bends away from the mowers; it
/// scatters grass copies over a rectangle when created, and every frame
/// publishes the positions of the objects tagged `interactionTag` to the grass
/// shader as the globals "_PositionArray" (count) and "_Positions" (the whole
/// array).
class GrassController : public Platform::Component
{
public:
    /// Most objects the shader hears about; further tagged objects are left out.
    static constexpr int MAX_INTERACTIONS = 4;

    /// Creation step: sets `ground` and scatters `grassNumber` copies under it.
    void Awake() override;
    /// Every frame: publishes the tagged objects' positions (raised by 0.5).
    void Update() override;

    /// The grass variants to scatter; scene data, at least one when grassNumber >= 1.
    std::vector<Platform::TemplateRef> grassTemplates;
    int grassNumber = 64;
    /// Width (world x) and depth (world z) of the scatter rectangle around this object.
    float grassAreaWidth = 5.0f;
    float grassAreaHeight = 5.0f;
    /// Tag of the objects the grass reacts to.
    std::string interactionTag = "Player";

    /// The positions published last; entries at and beyond the count keep older values.
    const std::array<Platform::Vec4, MAX_INTERACTIONS>& InteractionPositions() const
    {
        return grassInteractionPositions;
    }
    /// The created grass objects, in creation order.
    const std::vector<Platform::Handle<Platform::GameObject>>& Grass() const { return grass; }
    /// Parent of the created grass (this object's transform once created).
    Platform::Transform* Ground() const { return ground.Get(); }

    static void Describe(Platform::TypeBuilder<GrassController>& t);

private:
    std::array<Platform::Vec4, MAX_INTERACTIONS> grassInteractionPositions{};
    Platform::Handle<Platform::Transform> ground;
    std::vector<Platform::Handle<Platform::GameObject>> grass;
};

} // namespace Pellora
