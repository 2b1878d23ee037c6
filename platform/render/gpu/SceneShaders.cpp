#include "platform/render/gpu/SceneShaders.h"

namespace Platform::SceneShaders
{

// Instances carry the model matrix's top three rows and a colour. The vertex
// colour's alpha is the tint mask (1: take the instance colour).
const char* const MESH_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;

uniform mat4 uViewProjection;
uniform int uSway;
uniform int uMown;
uniform vec4 uPositions[16];
uniform int uPositionCount;
uniform float uTime;
uniform vec3 uSwayParams; // radius, push, wind

out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
out float vShade;

void main()
{
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vec3 normal = vec3(dot(iRow0.xyz, aNormal), dot(iRow1.xyz, aNormal), dot(iRow2.xyz, aNormal));
    if (uSway == 1)
    {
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
    }
    vShade = 1.0;
    if (uMown == 1)
    {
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
    }
    vNormal = normal;
    vColor = vec4(aColor.rgb * mix(vec3(1.0), iColor.rgb, aColor.a), iColor.a);
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Fog per fragment: a large ground quad spans the whole fog range.
const char* const MESH_FRAGMENT = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
in float vShade;

uniform vec3 uCameraPosition;
uniform highp int uMown; // shared with the vertex stage, whose ints are highp
uniform vec2 uFogRange;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;

out vec4 fragColor;

void main()
{
    vec3 color = vColor.rgb;
    if (uMown == 1)
    {
        // Short blades as a fine speckle, ten to a unit; it fades out where it
        // would be finer than a pixel and only shimmer.
        vec2 blades = vWorld.xz * 10.0;
        float speckle = fract(sin(dot(floor(blades), vec2(27.619, 57.583))) * 43758.5453) - 0.5;
        float sharp = clamp(1.5 - 2.0 * max(fwidth(blades.x), fwidth(blades.y)), 0.0, 1.0);
        color *= vShade * (1.0 + 0.14 * speckle * sharp);
    }
    if (uLit == 1)
    {
        // Two-sided meshes (grass) are drawn unculled: their back faces light as seen.
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        color *= ambient + uLightColor * diffuse;
    }
    float fog = 0.0;
    if (uFogRange.y > uFogRange.x)
        fog = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

// One shader for UI images, world-text and screen text: the mode per vertex
// picks the texture's colour (0), a distance-field glyph (1), a glyph with a
// thin dark rim (2, world text) or with a wider one (3, screen text).
const char* const SPRITE_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
void main()
{
    vUv = aUv;
    vColor = aColor;
    vMode = int(aMode + 0.5);
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

const char* const SPRITE_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
uniform sampler2D uTexture;
out vec4 fragColor;
void main()
{
    if (vMode >= 1)
    {
        // Distance field: 0.5 is the glyph's edge; fwidth keeps it one pixel soft at any size.
        float d = texture(uTexture, vUv).r;
        float w = max(fwidth(d) * 0.75, 1e-3);
        float a = smoothstep(0.5 - w, 0.5 + w, d);
        if (vMode >= 2)
        {
            // A dark rim keeps text readable on grass, sky and white alike. The
            // field's margin is 6 base pixels: 0.36 is about 1.7 of them, 0.2 about 3.6.
            float edge = vMode == 2 ? 0.36 : 0.2;
            float rim = smoothstep(edge - w, edge + w, d);
            float rimAlpha = vMode == 2 ? 0.75 : 0.9;
            fragColor = vec4(mix(vec3(0.08), vColor.rgb, a), vColor.a * max(a, rim * rimAlpha));
        }
        else
            fragColor = vec4(vColor.rgb, vColor.a * a);
    }
    else
    {
        fragColor = texture(uTexture, vUv) * vColor;
    }
}
)";

} // namespace Platform::SceneShaders
