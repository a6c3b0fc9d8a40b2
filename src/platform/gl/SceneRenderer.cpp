/*
 * Turns the engine's scenes into a flat SceneFrame and draws that with instancing. collectScene
 * finds the camera, derives the matrices and walks the object trees, sorting meshes by kind and
 * opacity and dropping those out of view. SceneRenderer then reads only the frame: opaque meshes
 * first, then transparent ones, then particles, as blending needs the solid scene beneath it. One
 * instance buffer serves the mesh kinds in turn and is refilled before each mesh draw.
 * Construction, drawing and destruction need a current GL context.
 */
#include "platform/gl/SceneRenderer.h"

#include "engine/Engine.h"
#include "engine/Render.h"
#include "platform/gl/Meshes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cstdint>

namespace platform::gl {
namespace {

// Every mesh is built of flat faces (each triangle's vertices carry its face normal) in one colour
// per instance, so the lit colour is the same all over a triangle: it is worked out once per vertex
// and passed on flat. The fog follows the distance to the eye, which is not linear across a face:
// it stays per fragment, from the eye-to-point vector (linear, so interpolated exactly).
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aEmissive;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec3 vFromEye;
flat out vec4 vColor;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vFromEye = world.xyz - uCameraPosition;
    // The normal matrix, transpose(inverse(m)), is the cofactor matrix over the determinant; only
    // the direction counts, so the cofactors times the determinant's sign do.
    vec3 c0 = cross(aModel1.xyz, aModel2.xyz);
    vec3 c1 = cross(aModel2.xyz, aModel0.xyz);
    vec3 c2 = cross(aModel0.xyz, aModel1.xyz);
    float handedness = dot(aModel0.xyz, c0) < 0.0 ? -1.0 : 1.0;
    vec3 n = normalize(mat3(c0, c1, c2) * aNormal * handedness);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = aColor.rgb * (uAmbient + uLightColor * diffuse);
    vColor = vec4(mix(lit, aColor.rgb, aEmissive), aColor.a);
    gl_Position = uViewProjection * world;
}
)";

// Fog grows linearly from start to end: with 10 and 50, a point 20 away gets 0.25 of the fog
// colour. The lower bound of 0.001 avoids a division by zero when both are equal, and uFog.z = 0
// turns the fog off.
const char* kMeshFragment = R"(
in vec3 vFromEye;
flat in vec4 vColor;
uniform vec4 uFog; // start, end, on
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    float fog = uFog.z * clamp((length(vFromEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a);
}
)";

// Spreads a square around the particle along the camera's right and up axes, so it faces the view
// however the camera is turned. Corners lie at -0.5 and 0.5, which makes the size the full width;
// doubled, they give the fragment shader a radius of 1 at the middle of each edge.
const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec3 world = aPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aPositionSize.w;
    vCorner = aCorner * 2.0;
    vColor = aColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Makes the square a soft disc: full alpha up to radius 0.55, half at 0.775 and none from 1, so
// the square's corners (radius 1.41) are discarded.
const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec4 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
    if (alpha <= 0.002) discard;
    float distanceToEye = distance(vWorld, uCameraPosition);
    float fog = uFog.z * clamp((distanceToEye - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), alpha);
}
)";

glm::vec4 toVec4(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}
glm::vec3 toVec3(const engine::Color& c) {
    return {c.r, c.g, c.b};
}

// The six planes of the view volume in world space, with normals pointing inwards, taken straight
// from the view-projection matrix.
struct Frustum {
    std::array<glm::vec4, 6> planes;
    explicit Frustum(const glm::mat4& m) {
        // glm indexes column first, so a row is gathered across the four columns.
        const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
        const glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
        const glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
        const glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
        // A point is in view when -w <= x <= w in clip space, and likewise for y and z. Since x is
        // row 0 times the point and w is row 3, x >= -w becomes (r3 + r0) times the point >= 0;
        // the other five follow the same way.
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        // With normals of length one, the plane equation gives a distance in world units, which
        // outside compares with a radius.
        for (auto& p : planes)
            p /= glm::length(glm::vec3(p));
    }
    // True only when the sphere lies wholly behind one plane. A sphere near a corner of the volume
    // can be out of view and still pass, which costs a draw but never loses a visible mesh.
    [[nodiscard]] bool outside(const glm::vec3& center, float radius) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), center) + p.w < -radius) return true;
        return false;
    }
};

// Walks the object trees depth first and sorts what it finds into the frame. The first enabled
// light and the first enabled settings met on the way win, so the order of scenes, roots and
// children decides between several. It holds references, so the frame and the frustum must outlive
// it.
struct Collector {
    SceneFrame& out;
    const Frustum& frustum;
    const engine::Light* light = nullptr;
    const engine::RenderSettings* settings = nullptr;

    void visit(const engine::GameObject& o) {
        // Returning here skips the whole subtree, not just this object.
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (const auto* m = engine::componentAs<engine::MeshRenderer>(c.get())) {
                add(*m);
            } else if (const auto* p = engine::componentAs<engine::ParticleSystem>(c.get())) {
                // Particles go in as they come, neither culled nor sorted.
                for (const engine::Particle& q : p->particles())
                    out.particles.push_back({glm::vec4(q.position, q.size), toVec4(q.color)});
            } else if (light == nullptr) {
                if (const auto* l = engine::componentAs<engine::Light>(c.get())) light = l;
            }
            // Stands outside the chain above, so the search for settings does not depend on which
            // branch a component took.
            if (settings == nullptr)
                if (const auto* s = engine::componentAs<engine::RenderSettings>(c.get())) settings = s;
        }
        for (const engine::Transform* child : o.transform().children())
            visit(child->gameObject());
    }

    void add(const engine::MeshRenderer& m) {
        glm::mat4 model = m.transform().localToWorld();
        // The mesh's own centre and size are applied after the object's transform in the product,
        // hence in its local space: a vertex is scaled first, then shifted, then taken to the
        // world.
        model = glm::translate(model, m.center);
        model = glm::scale(model, m.size);
        // The primitives are centred on the origin, so the translation column is the mesh's centre
        // in the world.
        const glm::vec3 center{model[3]};
        // A corner of the unit box is half of each column, added or subtracted, so its distance
        // from the centre is at most half the sum of the column lengths. That holds under
        // rotation, uneven scale and shear. An unscaled box gets 1.5, where its real half diagonal
        // is 0.87.
        const float radius = 0.5f * (glm::length(glm::vec3(model[0])) + glm::length(glm::vec3(model[1])) +
                                     glm::length(glm::vec3(model[2])));
        if (frustum.outside(center, radius)) {
            ++out.culled;
            return;
        }
        const auto kind = std::size_t(m.mesh);
        // The kind indexes fixed arrays, so a value beyond them is dropped.
        if (kind >= kMeshKinds) return;
        // The margin below 1 keeps an alpha that is off by rounding in the opaque list, which
        // needs no sorting or blending.
        auto& list = m.color.a < 0.999f ? out.transparent[kind] : out.opaque[kind];
        list.push_back({model, toVec4(m.color), m.emissive ? 1.0f : 0.0f});
    }
};

// Describes MeshInstance to the bound vertex array. Each pointer call records the buffer bound to
// GL_ARRAY_BUFFER at that moment, so the caller must bind the vertex array and the instance buffer
// first. The locations match the layout in kMeshVertex.
void bindInstanceAttributes() {
    const auto stride = GLsizei(sizeof(MeshInstance));
    for (GLuint i = 0; i < 4; ++i) {
        gl.EnableVertexAttribArray(2 + i);
        // An attribute holds at most four floats, so the matrix takes locations 2 to 5, one column
        // each: column 2 goes to location 4, 32 bytes into the matrix.
        gl.VertexAttribPointer(
            2 + i, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(offsetof(MeshInstance, model) + i * sizeof(glm::vec4)));
        // A divisor of 1 moves on once per instance instead of once per vertex.
        gl.VertexAttribDivisor(2 + i, 1);
    }
    gl.EnableVertexAttribArray(6);
    gl.VertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(MeshInstance, color)));
    gl.VertexAttribDivisor(6, 1);
    gl.EnableVertexAttribArray(7);
    gl.VertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(MeshInstance, emissive)));
    gl.VertexAttribDivisor(7, 1);
}

// Sets the uniforms both programs share, the camera's as well as the fog's. Uniform calls act on
// the program in use, so p.use() must come first.
void setFogUniforms(const ShaderProgram& p, const SceneFrame& f) {
    const glm::vec4 fog{f.fogStart, f.fogEnd, f.fog ? 1.0f : 0.0f, 0};
    gl.Uniform4fv(p.uniform("uFog"), 1, &fog[0]);
    gl.Uniform3fv(p.uniform("uFogColor"), 1, &f.fogColor[0]);
    gl.Uniform3fv(p.uniform("uCameraPosition"), 1, &f.cameraPosition[0]);
    gl.UniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, &f.viewProjection[0][0]);
}

} // namespace

// Empties the lists but lets the vectors keep their storage for the next frame. The matrices,
// colours and light stay as they were; hasCamera = false is what tells draw to leave the scene
// out.
void SceneFrame::clear() {
    hasCamera = false;
    for (auto& l : opaque)
        l.clear();
    for (auto& l : transparent)
        l.clear();
    particles.clear();
    culled = 0;
}

std::size_t SceneFrame::meshCount() const {
    std::size_t n = 0;
    for (const auto& l : opaque)
        n += l.size();
    for (const auto& l : transparent)
        n += l.size();
    return n;
}

// The inverse of the camera's rotation and position, with its scale left out; for a unit
// quaternion the conjugate is the inverse. With an unturned camera at z = -10, the world's origin
// is 10 ahead and ends at z = -10 in OpenGL's view space.
glm::mat4 viewMatrix(const engine::Transform& camera) {
    // World to camera space is still left-handed (z forward); OpenGL looks down -z, so z flips.
    const glm::mat4 rigid =
        glm::mat4_cast(glm::conjugate(camera.rotation())) * glm::translate(glm::mat4(1), -camera.position());
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * rigid;
}

// Clamps its input to keep the matrix finite: a drawable of height 0 counts as square, near stays
// above zero, far stays beyond near, and the vertical field of view, in degrees, keeps clear of 0
// and 180.
glm::mat4 projectionMatrix(const engine::Camera& camera, glm::ivec2 drawable) {
    const float aspect = drawable.y > 0 ? float(drawable.x) / float(drawable.y) : 1.0f;
    const float nearClip = std::max(camera.nearClip, 0.001f);
    const float farClip = std::max(camera.farClip, nearClip + 0.001f);
    return glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)), aspect, nearClip,
                            farClip);
}

// Fills the frame from the camera tagged "MainCamera". If the object found has no active, enabled
// camera, no other is tried, and the frame stays empty with hasCamera false.
void collectScene(engine::Engine& engine, glm::ivec2 drawable, SceneFrame& out) {
    out.clear();
    const engine::Camera* camera = nullptr;
    if (engine::GameObject* o = engine.findWithTag("MainCamera"))
        if (auto* c = o->getComponent<engine::Camera>(); c != nullptr && c->isActiveAndEnabled()) camera = c;
    if (camera == nullptr) return;

    out.hasCamera = true;
    out.clearColor = toVec4(camera->clearColor);
    out.view = viewMatrix(camera->transform());
    out.projection = projectionMatrix(*camera, drawable);
    out.viewProjection = out.projection * out.view;
    out.cameraPosition = camera->transform().position();
    out.cameraRight = camera->transform().right();
    out.cameraUp = camera->transform().up();

    // Culling happens during the walk, so the matrices above have to be ready before it starts.
    const Frustum frustum(out.viewProjection);
    Collector collector{out, frustum};
    for (engine::Scene* scene : engine.scenes())
        for (engine::GameObject* root : scene->roots())
            collector.visit(*root);

    if (collector.light != nullptr) {
        // The direction the light travels in; the shader negates it to get the way towards the
        // light. Intensity scales the light's colour but not the ambient part.
        out.lightDirection = glm::normalize(collector.light->transform().forward());
        out.lightColor = toVec3(collector.light->color) * collector.light->intensity;
        out.ambient = toVec3(collector.light->ambient);
    } else {
        // Without a light in the scenes, a slanting one from above keeps the facets
        // distinguishable.
        out.lightDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f));
        out.lightColor = glm::vec3(0.9f);
        out.ambient = glm::vec3(0.45f);
    }
    if (const engine::RenderSettings* s = collector.settings) {
        out.fog = s->fog;
        out.fogColor = toVec3(s->fogColor);
        out.fogStart = s->fogStart;
        out.fogEnd = s->fogEnd;
    } else {
        // The flag is enough: it reaches the shaders as a factor of 0, so the old colour and
        // distances have no effect.
        out.fog = false;
    }
}

SceneRenderer::SceneRenderer(GlDialect dialect)
    : meshProgram_(dialect, "mesh", kMeshVertex, kMeshFragment),
      particleProgram_(dialect, "particle", kParticleVertex, kParticleFragment) {
    // Created before the loop because each mesh's vertex array records this buffer for its
    // instance attributes.
    gl.GenBuffers(1, &instanceVbo_);
    gl.GenVertexArrays(GLsizei(kMeshKinds), meshVao_.data());
    gl.GenBuffers(GLsizei(kMeshKinds), meshVbo_.data());
    for (std::size_t k = 0; k < kMeshKinds; ++k) {
        // The loop index is cast to the kind, and Collector::add indexes its lists by the same
        // number, so both must agree on the enum's values.
        const std::vector<MeshVertex> vertices = buildMesh(engine::MeshKind(k));
        meshVertices_[k] = GLsizei(vertices.size());
        gl.BindVertexArray(meshVao_[k]);
        gl.BindBuffer(GL_ARRAY_BUFFER, meshVbo_[k]);
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                      GL_STATIC_DRAW);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                               reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        gl.EnableVertexAttribArray(1);
        gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                               reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        // Switches the source for the attributes that follow; locations 0 and 1 keep the mesh
        // buffer they recorded.
        gl.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        bindInstanceAttributes();
    }

    // In triangle strip order: bottom left, bottom right, top left, top right. Four corners make
    // the two triangles of the square.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    gl.GenVertexArrays(1, &particleVao_);
    gl.GenBuffers(1, &particleQuadVbo_);
    gl.GenBuffers(1, &particleVbo_);
    gl.BindVertexArray(particleVao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, particleQuadVbo_);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // From here on the attributes advance per particle, while the corners above advance per
    // vertex.
    gl.BindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                           reinterpret_cast<const void*>(offsetof(ParticleInstance, positionSize)));
    gl.VertexAttribDivisor(1, 1);
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                           reinterpret_cast<const void*>(offsetof(ParticleInstance, color)));
    gl.VertexAttribDivisor(2, 1);
    gl.BindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    gl.DeleteVertexArrays(GLsizei(kMeshKinds), meshVao_.data());
    gl.DeleteBuffers(GLsizei(kMeshKinds), meshVbo_.data());
    gl.DeleteBuffers(1, &instanceVbo_);
    gl.DeleteVertexArrays(1, &particleVao_);
    gl.DeleteBuffers(1, &particleQuadVbo_);
    gl.DeleteBuffers(1, &particleVbo_);
}

// Issues one instanced draw for each mesh kind that has instances. The caller sets the program,
// blending and depth state.
void SceneRenderer::drawMeshes(const SceneFrame& frame,
                               const std::array<std::vector<MeshInstance>, kMeshKinds>& lists) {
    for (std::size_t k = 0; k < kMeshKinds; ++k) {
        const std::vector<MeshInstance>* list = &lists[k];
        if (list->empty()) continue;
        // Recognises the transparent lists by address, so the frame's own member must be passed; a
        // copy would be drawn unsorted. Sorting uses the mesh centres, within one kind.
        if (&lists == &frame.transparent) {
            // Far first, so that nearer glass and smoke blend over what lies behind.
            sorted_ = *list;
            const glm::vec3 eye = frame.cameraPosition;
            std::sort(sorted_.begin(), sorted_.end(), [eye](const MeshInstance& a, const MeshInstance& b) {
                return glm::distance(glm::vec3(a.model[3]), eye) > glm::distance(glm::vec3(b.model[3]), eye);
            });
            list = &sorted_;
        }
        gl.BindVertexArray(meshVao_[k]);
        // The vertex array remembers the buffer for its attributes but not the GL_ARRAY_BUFFER
        // binding that BufferData writes to. Refilling keeps the buffer's name, so the recorded
        // pointers stay valid.
        gl.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // A fresh store per draw: the driver need not wait for the previous draw to finish reading.
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->size() * sizeof(MeshInstance)), list->data(),
                      GL_STREAM_DRAW);
        gl.DrawArraysInstanced(GL_TRIANGLES, 0, meshVertices_[k], GLsizei(list->size()));
        ++drawCalls_;
    }
}

void SceneRenderer::draw(const SceneFrame& frame, glm::ivec2 drawable) {
    drawCalls_ = 0;
    gl.Viewport(0, 0, drawable.x, drawable.y);
    gl.ClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1);
    // Clearing obeys the depth mask, so with writes off the old depth values would survive.
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the drawable is still cleared, and no draw call is counted.
    if (!frame.hasCamera) return;

    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    // Clockwise is the front because the meshes wind that way seen from outside, and the view
    // matrix keeps that order on screen.
    gl.FrontFace(GL_CW);
    gl.Disable(GL_BLEND);

    meshProgram_.use();
    setFogUniforms(meshProgram_, frame);
    gl.Uniform3fv(meshProgram_.uniform("uLightDirection"), 1, &frame.lightDirection[0]);
    gl.Uniform3fv(meshProgram_.uniform("uLightColor"), 1, &frame.lightColor[0]);
    gl.Uniform3fv(meshProgram_.uniform("uAmbient"), 1, &frame.ambient[0]);
    drawMeshes(frame, frame.opaque);

    gl.Enable(GL_BLEND);
    // Alpha has factors of its own so that the target stays opaque: over alpha 1, a source of 0.5
    // gives 0.5 + 1 * 0.5 = 1.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque depth but write none, so they do not
    // hide each other or the particles.
    gl.DepthMask(GL_FALSE);
    drawMeshes(frame, frame.transparent);

    if (!frame.particles.empty()) {
        // The particle strip runs counter-clockwise on screen, which counts as a back face here,
        // so culling would remove every particle.
        gl.Disable(GL_CULL_FACE);
        particleProgram_.use();
        setFogUniforms(particleProgram_, frame);
        gl.Uniform3fv(particleProgram_.uniform("uCameraRight"), 1, &frame.cameraRight[0]);
        gl.Uniform3fv(particleProgram_.uniform("uCameraUp"), 1, &frame.cameraUp[0]);
        gl.BindVertexArray(particleVao_);
        gl.BindBuffer(GL_ARRAY_BUFFER, particleVbo_);
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.particles.size() * sizeof(ParticleInstance)),
                      frame.particles.data(), GL_STREAM_DRAW);
        gl.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(frame.particles.size()));
        ++drawCalls_;
    }
    // Restores depth writes and leaves culling off; the depth test and blending remain enabled for
    // whatever draws next.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_CULL_FACE);
    gl.BindVertexArray(0);
}

} // namespace platform::gl
