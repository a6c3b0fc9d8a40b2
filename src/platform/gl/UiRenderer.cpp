/*
 * Draws the batched UI triangles with one shader program, one vertex array and one vertex buffer.
 * Each draw() first sends changed glyph rows to the atlas texture, then uploads the vertices and
 * walks the batches in order, switching transform and depth test when the layer changes. Picture
 * textures are loaded on first request and cached by path until the renderer is destroyed. The
 * constructor, draw(), picture() and the destructor all make GL calls, so the same context must be
 * current for each.
 */
#include "platform/gl/UiRenderer.h"

#include "engine/Log.h"

#include <stb_image.h>

#include <cstddef>

namespace platform::gl {
namespace {
// The locations 0 to 3 must match the attribute indices that the constructor sets up for UiVertex.
const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uGlyphs;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
    // Both samples outside any branch: derivatives need every pixel of the quad.
    float distanceField = texture(uGlyphs, vUv).r;
    float edge = max(fwidth(distanceField) * 0.75, 0.0001);
    vec4 picture = texture(uPicture, vUv);
    vec4 color = vColor;
    if (vMode > 1.5) {
        color *= picture;
    } else if (vMode > 0.5) {
        color.a *= smoothstep(0.5 - edge, 0.5 + edge, distanceField);
    }
    if (color.a <= 0.002) discard;
    fragColor = color;
}
)";
} // namespace

// Keeps a pointer to the font atlas, so the atlas must outlive the renderer.
UiRenderer::UiRenderer(GlDialect dialect, FontAtlas& fonts, std::filesystem::path contentRoot)
    : fonts_(&fonts), contentRoot_(std::move(contentRoot)),
      program_(dialect, "widgets", kUiVertex, kUiFragment) {
    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers the buffer bound at each VertexAttribPointer call, so vbo_ has to
    // be bound before these calls.
    const auto stride = GLsizei(sizeof(UiVertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(UiVertex, mode)));
    gl.BindVertexArray(0);

    gl.GenTextures(1, &glyphTexture_);
    gl.BindTexture(GL_TEXTURE_2D, glyphTexture_);
    // Atlas rows are tightly packed single bytes. The default alignment of 4 would expect padding
    // after any row whose length is not a multiple of 4.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                  fonts.pixels().data());
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The whole atlas has just been sent, so the first uploadGlyphs() need not send it again.
    fonts.markClean();
}

UiRenderer::~UiRenderer() {
    gl.DeleteVertexArrays(1, &vao_);
    gl.DeleteBuffers(1, &vbo_);
    gl.DeleteTextures(1, &glyphTexture_);
    // A 0 entry marks a picture that failed to load and owns no texture.
    for (const auto& [path, texture] : pictures_)
        if (texture != 0) gl.DeleteTextures(1, &texture);
}

// Sends only the dirty rows, a half-open range: with begin 40 and end 72 it sends 32 full-width
// rows, starting 40 * kSize bytes into the pixels. Equal ends mean nothing changed.
void UiRenderer::uploadGlyphs() {
    if (fonts_->dirtyBegin() == fonts_->dirtyEnd()) return;
    const int y0 = fonts_->dirtyBegin();
    const int rows = fonts_->dirtyEnd() - y0;
    gl.BindTexture(GL_TEXTURE_2D, glyphTexture_);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, FontAtlas::kSize, rows, GL_RED, GL_UNSIGNED_BYTE,
                     fonts_->pixels().data() + std::ptrdiff_t(y0) * FontAtlas::kSize);
    fonts_->markClean();
}

std::uint32_t UiRenderer::picture(const std::string& path) {
    auto it = pictures_.find(path);
    if (it != pictures_.end()) return it->second;
    const std::filesystem::path file = contentRoot_ / (path + ".png");
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes the pixels RGBA whatever the file holds, which the upload below
    // relies on.
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    GLuint texture = 0;
    if (pixels == nullptr) {
        engine::log().warn("cannot read the picture {} ({}); it is drawn as plain colour", file.string(),
                           stbi_failure_reason() != nullptr ? stbi_failure_reason() : "unknown reason");
    } else {
        gl.GenTextures(1, &texture);
        gl.BindTexture(GL_TEXTURE_2D, texture);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        // The minifying filter reads mipmaps; without them the texture would be incomplete.
        gl.GenerateMipmap(GL_TEXTURE_2D);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        stbi_image_free(pixels);
    }
    // A failure is stored as 0 too, so the file is not tried again.
    pictures_.emplace(path, texture);
    return texture;
}

void UiRenderer::draw(const UiBatcher& batcher, const std::array<glm::mat4, kUiLayers>& layerTransforms,
                      glm::ivec2 drawable) {
    // Reset before the early return, so a frame without vertices reports 0 draws.
    drawCalls_ = 0;
    uploadGlyphs();
    const auto& vertices = batcher.vertices();
    if (vertices.empty()) return;
    gl.Viewport(0, 0, drawable.x, drawable.y);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data(),
                  GL_STREAM_DRAW);

    program_.use();
    gl.Uniform1i(program_.uniform("uGlyphs"), 0);
    gl.Uniform1i(program_.uniform("uPicture"), 1);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, glyphTexture_);
    gl.Enable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.Disable(GL_CULL_FACE);
    // Batches may test depth but do not write it, so overlapping UI triangles blend in batch order
    // instead of hiding each other.
    gl.DepthMask(GL_FALSE);
    const GLint transform = program_.uniform("uTransform");
    // No layer has the index -1, so the first batch that is not empty sets its transform and depth
    // test.
    int currentLayer = -1;
    for (const UiBatch& b : batcher.batches()) {
        if (b.count == 0) continue;
        if (int(b.layer) != currentLayer) {
            currentLayer = int(b.layer);
            gl.UniformMatrix4fv(transform, 1, GL_FALSE, &layerTransforms[std::size_t(currentLayer)][0][0]);
            if (b.layer == UiLayer::World)
                gl.Enable(GL_DEPTH_TEST);
            else
                gl.Disable(GL_DEPTH_TEST);
        }
        gl.ActiveTexture(GL_TEXTURE1);
        // The shader samples uPicture for every pixel, so unit 1 gets a real texture even when the
        // batch has none.
        gl.BindTexture(GL_TEXTURE_2D, b.texture != 0 ? b.texture : glyphTexture_);
        gl.DrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
        ++drawCalls_;
    }
    // Unit 0 becomes active again and depth writes come back, which a later depth clear also
    // needs. Blending, culling and the depth test stay as set here.
    gl.ActiveTexture(GL_TEXTURE0);
    gl.DepthMask(GL_TRUE);
    gl.BindVertexArray(0);
}

} // namespace platform::gl
