#pragma once

namespace Pellora
{

/// Registers the components of the live progress bar, the sounds and the comfort settings.
void RegisterExtrasComponents();

} // namespace Pellora
