#pragma once
// Hand-written data files that nest or repeat: a piece of text `times` times over.
#include <string>

namespace TestSupport
{

inline std::string Repeat(const std::string& piece, int times)
{
    std::string out;
    out.reserve(piece.size() * static_cast<size_t>(times > 0 ? times : 0));
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

} // namespace TestSupport
