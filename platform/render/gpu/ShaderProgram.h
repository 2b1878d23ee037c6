#pragma once
#include <string>
#include <string_view>

namespace Platform
{

/// A linked GLSL ES 3.00 program. Needs a current GL context for every call.
class ShaderProgram
{
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;

    /// Compiles and links; on failure returns false with the driver's log in `error`.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
               std::string* error);
    /// Makes the program current.
    void Use() const;
    /// The location of a uniform, or -1 when the shader does not use it.
    int Uniform(const char* name) const;
    unsigned int Id() const { return m_program; }
    bool Valid() const { return m_program != 0; }

private:
    void Release();
    unsigned int m_program = 0;
};

} // namespace Platform
