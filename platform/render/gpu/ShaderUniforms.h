#pragma once
#include "platform/math/Vec3.h"
#include "platform/math/Vec4.h"

#include <span>
#include <string>
#include <unordered_map>

namespace Platform
{

/// Sets uniforms of the mesh shader by name: what an added material kind's
/// MaterialShader::setUniforms is handed, once per frame, with that shader in use.
/// A name the shader does not use is ignored.
class ShaderUniforms
{
public:
    /// `locations` caches the lookups across frames (the renderer keeps it with its program).
    ShaderUniforms(unsigned int program, std::unordered_map<std::string, int>& locations)
        : m_program(program), m_locations(locations)
    {
    }

    void SetInt(const char* name, int value);
    void SetVec3(const char* name, Vec3 value);
    /// Sets the first `values.size()` elements of a vec4 array.
    void SetVec4Array(const char* name, std::span<const Vec4> values);

private:
    int Location(const char* name);

    unsigned int m_program;
    std::unordered_map<std::string, int>& m_locations;
};

} // namespace Platform
