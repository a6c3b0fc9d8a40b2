#pragma once
// Draws the 3D scene: mesh renderers instanced per mesh kind, then particles as camera-facing
// sprites, lit by one directional light with ambient and faded into distance fog.
//
// Work is split in two: collect() walks the scene, culls against the camera frustum and fills
// per-kind instance arrays (our own CPU work, measured by the benchmarks on its own), draw()
// hands them to the driver in one instanced draw per mesh kind.

#include "engine/Fwd.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/Shader.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <vector>

namespace platform::gl {

struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
    float emissive;
};

struct ParticleInstance {
    glm::vec4 positionSize; // xyz world position, w edge length
    glm::vec4 color;
};

constexpr std::size_t kMeshKinds = 5;

/// What one frame draws of the 3D scene.
struct SceneFrame {
    bool hasCamera = false;
    glm::vec4 clearColor{0.1f, 0.1f, 0.12f, 1};
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::mat4 viewProjection{1};
    glm::vec3 cameraPosition{0};
    glm::vec3 cameraRight{1, 0, 0};
    glm::vec3 cameraUp{0, 1, 0};
    glm::vec3 lightDirection{0, -1, 0}; // the way the light travels
    glm::vec3 lightColor{1};
    glm::vec3 ambient{0.45f};
    bool fog = false;
    glm::vec3 fogColor{0.7f};
    float fogStart = 60;
    float fogEnd = 420;
    std::array<std::vector<MeshInstance>, kMeshKinds> opaque;
    std::array<std::vector<MeshInstance>, kMeshKinds> transparent;
    std::vector<ParticleInstance> particles;
    std::size_t culled = 0;

    void clear();
    [[nodiscard]] std::size_t meshCount() const;
};

/// The camera's view for a drawable of this size: left-handed world, z into the screen.
glm::mat4 viewMatrix(const engine::Transform& camera);
glm::mat4 projectionMatrix(const engine::Camera& camera, glm::ivec2 drawable);

/// Our own per-frame CPU work: no GL calls, so benchmarks can time it alone.
void collectScene(engine::Engine& engine, glm::ivec2 drawable, SceneFrame& out);

class SceneRenderer {
public:
    explicit SceneRenderer(GlDialect dialect);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Clears the framebuffer to the camera's colour and draws meshes and particles.
    void draw(const SceneFrame& frame, glm::ivec2 drawable);
    [[nodiscard]] std::size_t drawCalls() const { return drawCalls_; }

private:
    void drawMeshes(const SceneFrame& frame, const std::array<std::vector<MeshInstance>, kMeshKinds>& lists);
    ShaderProgram meshProgram_;
    ShaderProgram particleProgram_;
    std::array<GLuint, kMeshKinds> meshVao_{};
    std::array<GLuint, kMeshKinds> meshVbo_{};
    std::array<GLsizei, kMeshKinds> meshVertices_{};
    GLuint instanceVbo_ = 0;
    GLuint particleVao_ = 0;
    GLuint particleQuadVbo_ = 0;
    GLuint particleVbo_ = 0;
    std::size_t drawCalls_ = 0;
    std::vector<MeshInstance> sorted_;
};

} // namespace platform::gl
