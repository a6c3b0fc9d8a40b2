#pragma once
// Draws the batcher's triangles: one vertex upload per frame, one draw per batch.

#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/Shader.h"
#include "platform/gl/UiBatcher.h"

#include <array>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace platform::gl {

class UiRenderer {
public:
    UiRenderer(GlDialect dialect, FontAtlas& fonts, std::filesystem::path contentRoot);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Draws every batch; world batches test depth against the scene, screen batches lie on top.
    void draw(const UiBatcher& batcher, const std::array<glm::mat4, kUiLayers>& layerTransforms,
              glm::ivec2 drawable);
    /// The texture of a picture resource ("<content>/<path>.png"), loaded once; 0 when it cannot
    /// be read (logged once per path).
    std::uint32_t picture(const std::string& path);
    [[nodiscard]] std::size_t drawCalls() const { return drawCalls_; }

private:
    void uploadGlyphs();
    FontAtlas* fonts_;
    std::filesystem::path contentRoot_;
    ShaderProgram program_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint glyphTexture_ = 0;
    std::unordered_map<std::string, GLuint> pictures_;
    std::size_t drawCalls_ = 0;
};

} // namespace platform::gl
