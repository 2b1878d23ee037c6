#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Rgba.h"

#include <string>

namespace Platform
{

/// A material for the after-render line drawing (GL): a colour multiplied into
/// the vertex colours, alpha-blended. Written in scene data as a record, e.g.
/// {"color": [1, 1, 1, 1]}.
struct Material
{
    Rgba color = Rgba::White();

    /// Makes pass `pass` of this material current for the GL calls that follow.
    /// There is one pass (0); other numbers are refused with false.
    bool SetPass(int pass) const;

    static void Describe(TypeBuilder<Material>& t);
};

} // namespace Platform
