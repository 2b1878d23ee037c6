/*
 * Defines two material kinds as shader snippets and hands them to the engine's library. The grass
 * snippet bends blades using uniforms that a callback fills from shader globals; the mown one
 * needs no callback, as it works from the tile's transform and world position. Registration
 * happens once, on whichever public call comes first, and the returned kinds are kept for later
 * calls.
 */
#include "game/look/GameMaterials.h"

#include "platform/render/ShaderGlobals.h"
#include "platform/render/gpu/ShaderUniforms.h"
#include "platform/render/meshes/MaterialLibrary.h"

#include <algorithm>
#include <span>
#include <string>

using namespace Platform;

namespace Pellora
{

namespace
{

// The grass: bent away from the published points, and by the wind.
const char* const SWAY_DECLARATIONS = R"(uniform vec4 uPositions[16];
uniform int uPositionCount;
uniform vec3 uSwayParams; // radius, push, wind
)";

// Blades reach 0.7 up at the most (GameMeshes' "Grass").
const char* const SWAY_VERTEX = R"(
        // Bend grows with the square of the blade's height, so roots stay put.
        float h = clamp(aPosition.y / 0.7, 0.0, 1.0);
        float weight = h * h;
        vec3 origin = vec3(iRow0.w, iRow1.w, iRow2.w);
        vec2 bend = vec2(0.0);
        for (int i = 0; i < 16; ++i)
        {
            if (i >= uPositionCount)
                break;
            vec3 q = uPositions[i].xyz;
            vec2 d = origin.xz - q.xz;
            float dist = length(d);
            if (dist < uSwayParams.x && abs(origin.y - q.y) < 2.5)
            {
                float push = (1.0 - dist / uSwayParams.x) * uSwayParams.y;
                bend += (dist > 1e-4 ? d / dist : vec2(0.0, 1.0)) * push;
            }
        }
        float bendLength = length(bend);
        if (bendLength > uSwayParams.y)
            bend *= uSwayParams.y / bendLength;
        float wind = sin(uTime * 1.9 + origin.x * 0.63 + origin.z * 0.41) * uSwayParams.z;
        world.xz += (bend + vec2(wind, wind * 0.4)) * weight;
        world.y -= length(bend) * weight * 0.35;
)";

// Copies the published sway points into the uniforms SWAY_DECLARATIONS names; uSwayParams packs
// radius, push and wind as x, y and z, the order the vertex code reads.
void SetSwayUniforms(ShaderUniforms& uniforms)
{
    static const int positionsId = ShaderGlobals::PropertyToId("_Positions");
    static const int countId = ShaderGlobals::PropertyToId("_PositionArray");
    uniforms.SetVec3("uSwayParams",
                     {GameMaterials::SWAY_RADIUS, GameMaterials::SWAY_PUSH, GameMaterials::SWAY_WIND});
    // The published count never reads past the published array, nor past the shader's limit.
    std::span<const Vec4> positions = ShaderGlobals::GetGlobalVectorArray(positionsId);
    float published = ShaderGlobals::GetGlobalFloat(countId);
    // Zero, negative and NaN values become 0 here, which keeps the size_t cast below from turning
    // a negative count into a huge one.
    int count = published > 0.0f ? static_cast<int>(published) : 0;
    // For example, 20 published with 18 in the array gives 16. The limit must match the uPositions
    // size and the loop bound, both written as 16 in the shader text.
    count = std::min({count, static_cast<int>(positions.size()), GameMaterials::MAX_SWAY_POSITIONS});
    uniforms.SetVec4Array("uPositions", positions.first(static_cast<size_t>(count)));
    uniforms.SetInt("uPositionCount", count);
}

// The mown ground.
const char* const MOWN_VERTEX = R"(
        // Mown ground keeps the world's axes whatever the tile's turn, so square
        // tiles join their neighbours edge to edge.
        vec3 origin = vec3(iRow0.w, iRow1.w, iRow2.w);
        vec3 scale = vec3(length(vec3(iRow0.x, iRow1.x, iRow2.x)), length(vec3(iRow0.y, iRow1.y, iRow2.y)),
                          length(vec3(iRow0.z, iRow1.z, iRow2.z)));
        world = origin + aPosition * scale;
        normal = vec3(0.0, 1.0, 0.0);
        // Each tile a shade apart from its neighbours, picked by its place, so a
        // path reads as turf and not as one flat sheet.
        vec2 cell = floor(origin.xz + 0.5);
        vShade = 0.94 + 0.12 * fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
)";

// vShade brings the tile's own 0.94 to 1.06, and the speckle adds at most 7 % either way. sharp is
// 1 while a pixel spans up to 0.25 blade cells and reaches 0 at 0.75.
const char* const MOWN_FRAGMENT = R"(
        // Short blades as a fine speckle, ten to a unit; it fades out where it
        // would be finer than a pixel and only shimmer.
        vec2 blades = vWorld.xz * 10.0;
        float speckle = fract(sin(dot(floor(blades), vec2(27.619, 57.583))) * 43758.5453) - 0.5;
        float sharp = clamp(1.5 - 2.0 * max(fwidth(blades.x), fwidth(blades.y)), 0.0, 1.0);
        color *= vShade * (1.0 + 0.14 * speckle * sharp);
)";

struct Kinds
{
    MaterialKind grass;
    MaterialKind mown;
};

// The function-local static runs both Add calls on the first call only, so the public methods can
// come in any order and see the same kinds. Braces evaluate left to right, which fixes the order.
const Kinds& AddAll()
{
    // In this order: drawn after the engine's opaque kinds, grass before the mown ground.
    static const Kinds kinds{
        MaterialLibrary::Add("Grass", {SWAY_DECLARATIONS, SWAY_VERTEX, "", &SetSwayUniforms}),
        MaterialLibrary::Add("Mown", {"", MOWN_VERTEX, MOWN_FRAGMENT, nullptr})};
    return kinds;
}

} // namespace

void GameMaterials::Register()
{
    AddAll();
}

MaterialKind GameMaterials::Grass()
{
    return AddAll().grass;
}

MaterialKind GameMaterials::Mown()
{
    return AddAll().mown;
}

} // namespace Pellora
