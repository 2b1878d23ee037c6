#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Platform
{

/// --check-data: loads every scene and template, prints each problem with its
/// file and field, then runs the checks the game added; returns 0 when there
/// is none, 1 otherwise.
int RunDataCheck();

/// A check of data that only the game can judge (what its components would
/// refuse at run time); returns one line per problem, each naming its file.
using DataCheckHook = std::function<std::vector<std::string>()>;
/// Adds a check to --check-data; a second one under the same name replaces the first.
void AddDataCheck(const std::string& name, DataCheckHook check);

} // namespace Platform
