#pragma once

namespace Platform
{

/// Registers the animation components with the component registry ("Platform.Animator"). Idempotent.
void RegisterAnimComponents();

} // namespace Platform
