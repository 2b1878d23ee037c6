/*
 * Holds one set of options for the whole process: Use replaces it as a whole, and Current returns
 * a reference to it, so a reference kept by a caller shows the new values after a later Use.
 */
#include "game/round/RoundOptions.h"

#include "platform/core/runtime/Application.h"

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

Pilot RoundOptions::PilotOfThisRun() const
{
    if (pilot)
        return *pilot;
    // Nobody watches a headless run, so nobody would steer in it.
    return Platform::Application::IsHeadless() ? Pilot::Full : Pilot::Player;
}

// The match is exact, including case, so "Full" yields nothing.
std::optional<Pilot> RoundOptions::PilotNamed(std::string_view name)
{
    if (name == "full")
        return Pilot::Full;
    if (name == "person")
        return Pilot::Person;
    return std::nullopt;
}

const RoundOptions& RoundOptions::Current()
{
    return Stored();
}

void RoundOptions::Use(RoundOptions options)
{
    Stored() = std::move(options);
}

} // namespace Pellora
