#pragma once

namespace Platform
{

/// --check-data: loads every scene and template, prints each problem with its
/// file and field; returns 0 when there is none, 1 otherwise.
int RunDataCheck();

} // namespace Platform
