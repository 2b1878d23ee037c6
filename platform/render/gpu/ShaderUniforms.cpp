/*
 * Sets uniforms by name, asking GL for each location once; the setters write to the current
 * program, so m_program must be in use.
 */
#include "platform/render/gpu/ShaderUniforms.h"

#include "platform/render/gpu/GlApi.h"

namespace Platform
{

int ShaderUniforms::Location(const char* name)
{
    auto it = m_locations.find(name);
    // A result of -1 is stored too, so absent names are not looked up again.
    if (it == m_locations.end())
        it = m_locations.emplace(name, glGetUniformLocation(m_program, name)).first;
    return it->second;
}

void ShaderUniforms::SetInt(const char* name, int value)
{
    glUniform1i(Location(name), value);
}

void ShaderUniforms::SetVec3(const char* name, Vec3 value)
{
    glUniform3f(Location(name), value.x, value.y, value.z);
}

void ShaderUniforms::SetVec4Array(const char* name, std::span<const Vec4> values)
{
    if (!values.empty())
        glUniform4fv(Location(name), static_cast<GLsizei>(values.size()), &values[0].x);
}

} // namespace Platform
