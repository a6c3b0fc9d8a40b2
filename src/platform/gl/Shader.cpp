/*
 * Builds a GL program from two GLSL sources and ties its lifetime to a ShaderProgram object. The
 * constructor puts the dialect's prelude before both sources, compiles them through compileStage,
 * links them and keeps only the program's id. An id of 0 means nothing is owned, which is how a
 * moved-from object is left. A stage or link that fails has its GL object deleted before the
 * exception leaves.
 */
#include "platform/gl/Shader.h"

#include <stdexcept>
#include <vector>

namespace platform::gl {
namespace {
GLuint compileStage(GLenum stage, const std::string& source, const std::string& name) {
    GLuint s = gl.CreateShader(stage);
    const char* text = source.c_str();
    gl.ShaderSource(s, 1, &text, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint length = 0;
        gl.GetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // A reported length of 0 still gives one zero byte, so log.data() is a valid empty string
        // in the message.
        std::vector<char> log(std::size_t(std::max(length, 1)), '\0');
        gl.GetShaderInfoLog(s, GLsizei(log.size()), nullptr, log.data());
        gl.DeleteShader(s);
        throw std::runtime_error("the " + std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader of '" + name + "' does not compile: " + log.data());
    }
    return s;
}
} // namespace

// GLSL wants #version ahead of any other code, so the sources must not bring their own.
std::string shaderPrelude(GlDialect dialect) {
    if (dialect == GlDialect::Es30) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

ShaderProgram::ShaderProgram(GlDialect dialect, const std::string& name, const std::string& vertexSource,
                             const std::string& fragmentSource) {
    const std::string prelude = shaderPrelude(dialect);
    GLuint vs = compileStage(GL_VERTEX_SHADER, prelude + vertexSource, name);
    GLuint fs = 0;
    // No destructor runs for an object whose constructor throws, so the vertex shader has to be
    // released here.
    try {
        fs = compileStage(GL_FRAGMENT_SHADER, prelude + fragmentSource, name);
    } catch (...) {
        gl.DeleteShader(vs);
        throw;
    }
    id_ = gl.CreateProgram();
    gl.AttachShader(id_, vs);
    gl.AttachShader(id_, fs);
    gl.LinkProgram(id_);
    // The shaders are still attached, so this only marks them; GL frees them along with the
    // program.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint length = 0;
        gl.GetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(std::size_t(std::max(length, 1)), '\0');
        gl.GetProgramInfoLog(id_, GLsizei(log.size()), nullptr, log.data());
        gl.DeleteProgram(id_);
        id_ = 0;
        throw std::runtime_error("the shader program '" + name + "' does not link: " + log.data());
    }
}

ShaderProgram::~ShaderProgram() {
    if (id_ != 0) gl.DeleteProgram(id_);
}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    if (this != &other) {
        if (id_ != 0) gl.DeleteProgram(id_);
        id_ = other.id_;
        // With the source at 0 there is one owner, and its destructor does not delete the program
        // a second time.
        other.id_ = 0;
    }
    return *this;
}

} // namespace platform::gl
