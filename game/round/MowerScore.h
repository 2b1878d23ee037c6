#pragma once
#include "game/round/ScoreKind.h"

#include "platform/core/data/ComponentRegistry.h"

#include <cstdint>

namespace Pellora
{

/// One mower's score, held in its two parts: points from cut tiles and
/// points from everything else (gems). The total is always their sum.
struct MowerScore
{
    /// Points from cut tiles (grass and flowers).
    int32_t grass = 0;
    /// Points from everything else.
    int32_t other = 0;

    /// Grass and other points together.
    int32_t Total() const { return other + grass; }
    /// Adds `point` to the part of `kind`.
    void Add(ScoreKind kind, int32_t point) { (kind == ScoreKind::Grass ? grass : other) += point; }
};

} // namespace Pellora

/// In scene data a mower's score is its other points, a plain number; the grass
/// points always start at 0 (every game starts in a freshly loaded scene).
template <> struct Platform::FieldCodec<Pellora::MowerScore>
{
    static void Read(const DataNode& v, Pellora::MowerScore& out, LoadContext& ctx)
    {
        FieldCodec<int32_t>::Read(v, out.other, ctx);
    }
};
