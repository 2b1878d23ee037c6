#pragma once
#include "platform/core/data/ComponentRegistry.h"

#include <cstdint>
#include <vector>

namespace Platform
{
class MeshRenderer;
}

namespace Pellora
{

/// Paints the player's mower in the colour chosen (MowerColours): its body's
/// renderers, and the player's colour in the ranking. Follows a new choice at
/// once (the settings panel open over the round). Sits on the player's mower.
class MowerPaint : public Platform::Component
{
public:
    /// First frame: the chosen colour.
    void Start() override;
    /// Every frame: a changed choice.
    void Update() override;

    static void Describe(Platform::TypeBuilder<MowerPaint>& t);

private:
    void Paint();

    std::vector<Platform::Handle<Platform::MeshRenderer>> m_renderers;
    uint32_t m_painted = 0;
};

} // namespace Pellora
