#pragma once
#include <cstdint>

namespace Pellora
{

/// What points are scored for: a cut tile (grass or flower) or anything else (a gem).
/// The values are the type codes that AddScore takes.
enum class ScoreKind : int32_t
{
    Grass = 0,
    Other = 1,
};

/// The kind of an AddScore type code: 0 is grass, every other code the other score.
constexpr ScoreKind ScoreKindOf(int type)
{
    return type == 0 ? ScoreKind::Grass : ScoreKind::Other;
}

} // namespace Pellora
