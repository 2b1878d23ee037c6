#pragma once

namespace Pellora
{

/// Registers every component type of the app, platform modules included, and
/// the start-up hooks, by calling each module's own registration. Idempotent;
/// main and the scene tests call it first. It sits in main/, above
/// game/ and scenes/, the only place that knows every module.
void RegisterAllComponents();

} // namespace Pellora
