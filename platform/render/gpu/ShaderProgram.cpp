/*
 * Compiles two shader stages, links them and owns the resulting program. Build goes through
 * Compile for each stage and stores the program only once linking succeeds, so a nonzero name
 * means a usable program. Ownership moves but is never shared.
 */
#include "platform/render/gpu/ShaderProgram.h"

#include "platform/render/gpu/GlApi.h"

#include <utility>

namespace Platform
{

namespace
{
GLuint Compile(GLenum stage, std::string_view source, std::string* error)
{
    GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // The length is passed explicitly because a string_view need not end in a null character.
    auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return shader;
    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    // Keeps at least one character even when the driver reports no log.
    std::string log(static_cast<size_t>(logLength > 0 ? logLength : 1), '\0');
    glGetShaderInfoLog(shader, logLength, nullptr, log.data());
    if (error)
        *error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(shader);
    return 0;
}
} // namespace

ShaderProgram::~ShaderProgram()
{
    Release();
}

// The source is left at 0, so its destructor deletes nothing.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : m_program(std::exchange(other.m_program, 0))
{
}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept
{
    if (this != &other)
    {
        Release();
        m_program = std::exchange(other.m_program, 0);
    }
    return *this;
}

void ShaderProgram::Release()
{
    if (m_program)
        glDeleteProgram(m_program);
    m_program = 0;
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexSource,
                          std::string_view fragmentSource, std::string* error)
{
    // The old program goes first, so a failed rebuild leaves the object empty rather than on its
    // previous shaders.
    Release();
    std::string stageError;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, &stageError);
    // Skipped after a vertex failure, so the reported error is that of the first failing stage.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, &stageError) : 0;
    if (!vs || !fs)
    {
        // Compile deletes its own failures, so only a good vertex shader can be left over.
        if (vs)
            glDeleteShader(vs);
        if (error)
            *error = std::string(name) + ": " + stageError;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        GLint logLength = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
        std::string log(static_cast<size_t>(logLength > 0 ? logLength : 1), '\0');
        glGetProgramInfoLog(program, logLength, nullptr, log.data());
        if (error)
            *error = std::string(name) + ": link: " + log;
        glDeleteProgram(program);
        return false;
    }
    m_program = program;
    return true;
}

void ShaderProgram::Use() const
{
    glUseProgram(m_program);
}

int ShaderProgram::Uniform(const char* name) const
{
    // Asking GL about program 0 would raise an error, so an unbuilt program answers -1 itself.
    return m_program ? glGetUniformLocation(m_program, name) : -1;
}

} // namespace Platform
