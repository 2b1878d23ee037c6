#pragma once
#include <string_view>
#include <vector>

namespace MirvoLib
{

/// How far apart two texts are.
class EditDistance
{
public:
    /// Levenshtein distance between two UTF-8 strings, counted in UTF-16 code units, case-sensitive.
    static int LevenshteinDistance(std::string_view str1, std::string_view str2);

private:
    /// The smallest element; `param` must not be empty.
    static int min(const std::vector<int>& param);
};

} // namespace MirvoLib
