/*
 * Computes the edit distance of two texts by filling a table of the distances between their
 * prefixes.
 */
#include "app/services/EditDistance.h"

#include "app/services/Utf8.h"

namespace MirvoLib
{

int EditDistance::min(const std::vector<int>& param)
{
    int smallest = param.front();
    for (int v : param)
        if (v < smallest)
            smallest = v;
    return smallest;
}

int EditDistance::LevenshteinDistance(std::string_view str1, std::string_view str2)
{
    std::u16string a = Utf8::ToUtf16(str1);
    std::u16string b = Utf8::ToUtf16(str2);
    size_t n = a.size();
    size_t m = b.size();
    // d[i][j] is the distance between the first i units of a and the first j of b. Row and column
    // 0 compare with an empty text, hence the plain counts.
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (size_t i = 0; i <= n; ++i)
        d[i][0] = static_cast<int>(i);
    for (size_t j = 0; j <= m; ++j)
        d[0][j] = static_cast<int>(j);
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j)
        {
            int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            // The cheapest of deleting, inserting and replacing or keeping a unit: "cat" to "cut"
            // costs one replacement, so 1.
            d[i][j] = min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
        }
    return d[n][m];
}

} // namespace MirvoLib
