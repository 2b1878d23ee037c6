#pragma once
#include "platform/core/data/ComponentRegistry.h"

namespace Pellora
{

/// The HUD's 3D gem icon: every frame its forward axis is turned to point
/// straight down, whatever else moves it.
class UIGem3DIcon : public Platform::Component
{
public:
    /// Every frame: the smallest turn that brings forward onto (0, -1, 0).
    void Update() override;
};

} // namespace Pellora
