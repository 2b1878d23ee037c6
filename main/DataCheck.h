#pragma once

namespace Pellora
{

/// --check-data: loads every scene and template, prints each problem with its
/// file and field, then runs the checks the game added (platform/scene/DataCheckHooks.h);
/// returns 0 when there is none, 1 otherwise.
int RunDataCheck();

} // namespace Pellora
