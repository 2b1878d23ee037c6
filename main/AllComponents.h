#pragma once

namespace Pellora
{

/// Registers every component type of the app, platform modules included, and
/// the start-up hooks. Idempotent; main and the scene tests call it first.
void RegisterAllComponents();

} // namespace Pellora
