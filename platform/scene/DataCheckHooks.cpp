/*
 * Keeps the checks in a function-local static map, created at first use, so registering one during
 * static initialisation works too.
 */
#include "platform/scene/DataCheckHooks.h"

namespace Platform
{

namespace
{
std::map<std::string, DataCheckHook>& Hooks()
{
    static std::map<std::string, DataCheckHook> hooks;
    return hooks;
}
} // namespace

void AddDataCheck(const std::string& name, DataCheckHook check)
{
    Hooks()[name] = std::move(check);
}

const std::map<std::string, DataCheckHook>& DataCheckHooks()
{
    return Hooks();
}

} // namespace Platform
