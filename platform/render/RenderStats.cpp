/*
 * Keeps one shared set of counters and returns it to zero on request.
 */
#include "platform/render/RenderStats.h"

namespace Platform
{

RenderStats& RenderStats::Instance()
{
    static RenderStats stats;
    return stats;
}

void RenderStats::Reset()
{
    Instance() = RenderStats{};
}

} // namespace Platform
