#pragma once
// GLSL programs written once for both OpenGL 3.3 core and OpenGL ES 3.0.
//
// Sources are written in the common subset (GLSL ES 3.00 features, explicit attribute locations,
// one `out vec4 fragColor`); the version line and the ES precision line are put in front here.

#include "platform/gl/GlApi.h"
#include "platform/gl/GlDialect.h"

#include <string>

namespace platform::gl {

/// The first lines of a shader for the dialect.
std::string shaderPrelude(GlDialect dialect);

class ShaderProgram {
public:
    ShaderProgram() = default;
    /// Compiles and links; throws std::runtime_error with the driver's log and the program's name.
    ShaderProgram(GlDialect dialect, const std::string& name, const std::string& vertexSource,
                  const std::string& fragmentSource);
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    [[nodiscard]] GLuint id() const { return id_; }
    [[nodiscard]] GLint uniform(const char* name) const { return gl.GetUniformLocation(id_, name); }
    void use() const { gl.UseProgram(id_); }

private:
    GLuint id_ = 0;
};

} // namespace platform::gl
