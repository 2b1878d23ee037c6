#pragma once

namespace Pellora
{

/// Registers the components of the logo and boot scenes and of the developer samples.
void RegisterSceneComponents();

} // namespace Pellora
