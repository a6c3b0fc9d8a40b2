#pragma once
// The 2D batcher: rectangles, rounded panels, rings, pictures and text as triangles in one
// vertex array, cut into draws only where the picture or the layer changes.
//
// Geometry is built in canvas pixels (x right, y down) and placed through a CanvasMapping: the
// identity for screen canvases, a plane in the 3D world for world canvases. No GL work here.

#include "engine/Fields.h"
#include "engine/Widgets.h"
#include "platform/gl/FontAtlas.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::gl {

struct UiVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    float mode; // 0 solid colour, 1 glyph distance field, 2 picture
};

enum class UiLayer { Screen = 0, World = 1 };
constexpr std::size_t kUiLayers = 2;

struct UiBatch {
    UiLayer layer;
    std::uint32_t texture; // picture for mode 2; 0 for none
    std::size_t first;
    std::size_t count;
};

/// Canvas pixel (x, y) lands at origin + axisX * x + axisY * y.
struct CanvasMapping {
    glm::vec3 origin{0};
    glm::vec3 axisX{1, 0, 0};
    glm::vec3 axisY{0, 1, 0};
};

struct TextStyle {
    float pixelSize = 48;
    FontFace face = FontFace::Regular;
    engine::Text::Align align = engine::Text::Align::Center;
    glm::vec4 color{1};
    /// Lines wider than the rectangle break between words.
    bool wrap = true;
};

class UiBatcher {
public:
    explicit UiBatcher(FontAtlas& fonts) : fonts_(&fonts) {}

    void begin();
    void setLayer(UiLayer layer, const CanvasMapping& mapping);

    void rect(const engine::Rect& r, glm::vec4 color, float cornerRadius = 0);
    void picture(const engine::Rect& r, glm::vec4 color, std::uint32_t texture);
    /// A ring between two radii from `fromTurn` to `toTurn` (0 at the top, clockwise, 1 a full turn).
    void ring(glm::vec2 center, float outer, float inner, float fromTurn, float toTurn, glm::vec4 color);
    /// Text laid out inside the rectangle: aligned horizontally, centred vertically.
    void text(const engine::Rect& r, std::string_view utf8, const TextStyle& style);
    /// Size of the text block as text() would lay it out in a rectangle of this width.
    glm::vec2 measureText(std::string_view utf8, const TextStyle& style, float width);

    [[nodiscard]] const std::vector<UiVertex>& vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<UiBatch>& batches() const { return batches_; }
    [[nodiscard]] FontAtlas& fonts() { return *fonts_; }

private:
    struct Line {
        std::size_t begin, end;
        float width;
    };
    void layoutLines(std::string_view text, const TextStyle& style, float width, std::vector<Line>& lines);
    void vertex(glm::vec2 p, glm::vec2 uv, glm::vec4 color, float mode);
    void useTexture(std::uint32_t texture);
    void quad(glm::vec2 a, glm::vec2 b, glm::vec2 uvA, glm::vec2 uvB, glm::vec4 color, float mode);

    FontAtlas* fonts_;
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    std::vector<Line> lines_;
    std::vector<glm::vec2> outline_;
    UiLayer layer_ = UiLayer::Screen;
    CanvasMapping mapping_;
};

} // namespace platform::gl
