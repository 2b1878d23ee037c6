#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Platform
{

/// A check of data that only the game can judge (what its components would
/// refuse at run time); returns one line per problem, each naming its file.
using DataCheckHook = std::function<std::vector<std::string>()>;
/// Adds a check to --check-data; a second one under the same name replaces the first.
void AddDataCheck(const std::string& name, DataCheckHook check);
/// The checks added so far, by name: --check-data runs them after the loader's own.
const std::map<std::string, DataCheckHook>& DataCheckHooks();

} // namespace Platform
