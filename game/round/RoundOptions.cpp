#include "game/round/RoundOptions.h"

#include <utility>

namespace Pellora
{

namespace
{
RoundOptions& Stored()
{
    static RoundOptions options;
    return options;
}
} // namespace

const RoundOptions& RoundOptions::Current()
{
    return Stored();
}

void RoundOptions::Use(RoundOptions options)
{
    Stored() = std::move(options);
}

} // namespace Pellora
