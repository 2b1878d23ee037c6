#pragma once

namespace Pellora
{

/// Registers the components of the logo and boot scenes, the developer samples and the review prompt.
void RegisterSceneComponents();

} // namespace Pellora
