/*
 * Holds the GLSL for meshes and sprites. The mesh sources are templates: each call walks the kinds
 * registered after the built-in ones and splices their text in at the markers, guarding each
 * kind's code by its number in uMaterial. One program thus serves all kinds, and a kind registered
 * after the sources were fetched is absent from them. The sprite sources are fixed strings.
 */
#include "platform/render/gpu/SceneShaders.h"

#include "platform/render/meshes/MaterialLibrary.h"

namespace Platform::SceneShaders
{

namespace
{

// Instances carry the model matrix's top three rows and a colour. The vertex
// colour's alpha is the tint mask (1: take the instance colour). An added
// material kind's declarations and code go in where the markers are.
constexpr const char* MESH_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;

uniform mat4 uViewProjection;
uniform int uMaterial;
uniform float uTime;
@DECLARATIONS@
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
out float vShade;

void main()
{
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vec3 normal = vec3(dot(iRow0.xyz, aNormal), dot(iRow1.xyz, aNormal), dot(iRow2.xyz, aNormal));
    vShade = 1.0;
@CODE@
    vNormal = normal;
    vColor = vec4(aColor.rgb * mix(vec3(1.0), iColor.rgb, aColor.a), iColor.a);
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Fog per fragment: a large ground quad spans the whole fog range.
constexpr const char* MESH_FRAGMENT = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
in float vShade;

uniform vec3 uCameraPosition;
uniform highp int uMaterial; // shared with the vertex stage, whose ints are highp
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
@CODE@
    if (uLit == 1)
    {
        // Two-sided meshes are drawn unculled: their back faces light as seen.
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

// Replaces the first occurrence only. The marker must be present: a failed search gives npos, and
// std::string::replace then throws.
std::string Replaced(std::string source, std::string_view marker, const std::string& with)
{
    source.replace(source.find(marker), marker.size(), with);
    return source;
}

// Each added kind's code, run only when its kind is drawn.
std::string AddedCode(std::string MaterialShader::*code)
{
    // The member pointer picks the stage, so one loop serves both. With no added code the result
    // is empty and the marker simply vanishes.
    std::string out;
    const int kinds = static_cast<int>(MaterialLibrary::Names().size());
    for (int kind = BUILTIN_MATERIAL_KINDS; kind < kinds; ++kind)
    {
        const MaterialShader* shader = MaterialLibrary::Shader(static_cast<MaterialKind>(kind));
        // Code for kind 7 becomes a block under "if (uMaterial == 7)", so its local names cannot
        // clash with another kind's. The closing brace follows the code directly, so code ending
        // in a line comment needs its own newline.
        if (shader && !(shader->*code).empty())
            out += "    if (uMaterial == " + std::to_string(kind) + ")\n    {\n" + shader->*code + "    }\n";
    }
    return out;
}

} // namespace

// The added code runs after world, normal and vShade have their first values and before they are
// used for the outputs, so a kind can move vertices or bend normals by assigning to them.
std::string MeshVertexSource()
{
    std::string declarations;
    const int kinds = static_cast<int>(MaterialLibrary::Names().size());
    // Declarations land at file scope with no guard, so all kinds share one namespace and their
    // names must differ.
    for (int kind = BUILTIN_MATERIAL_KINDS; kind < kinds; ++kind)
        if (const MaterialShader* shader = MaterialLibrary::Shader(static_cast<MaterialKind>(kind)))
            declarations += shader->vertexDeclarations;
    // The markers include their newline, so an empty replacement leaves no blank line.
    return Replaced(Replaced(MESH_VERTEX, "@DECLARATIONS@\n", declarations), "@CODE@\n",
                    AddedCode(&MaterialShader::vertex));
}

// Added code runs before lighting and fog, so a change to color is still lit and fogged. This
// template has no declarations marker, so the code can use only names the template provides or its
// own locals.
std::string MeshFragmentSource()
{
    return Replaced(MESH_FRAGMENT, "@CODE@\n", AddedCode(&MaterialShader::fragment));
}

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

// In the rimmed modes the fill a picks the colour and the larger of fill and rim sets the opacity.
// In mode 2 with d = 0.45 and w = 0.03, a is 0 and rim is 1, giving the dark 0.08 at 0.75 of the
// vertex alpha; deep inside the glyph a is 1 and the vertex colour shows in full. The floor on w
// keeps the smoothstep edges apart where the field is flat, since equal edges are undefined.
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
