#pragma once

namespace Platform
{

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction
{
    UseGlobal, ///< as Physics::QueriesHitTriggers() says (true by default)
    Ignore,
    Collide,
};

} // namespace Platform
