#pragma once
#include <string>
#include <vector>

namespace Pellora
{

/// The field builder's part of --check-data: every field builder of every
/// scene judged as its build would judge it (settings, tile templates, each
/// level pattern), so that the check refuses what the game refuses.
class FieldDataCheck
{
public:
    /// One line per problem, each starting with the scene file and the builder's object.
    static std::vector<std::string> Run();
};

} // namespace Pellora
