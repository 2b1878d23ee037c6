#include "platform/render/RenderStats.h"

namespace Platform
{

RenderStats& RenderStats::Current()
{
    static RenderStats stats;
    return stats;
}

void RenderStats::Reset()
{
    Current() = RenderStats{};
}

} // namespace Platform
