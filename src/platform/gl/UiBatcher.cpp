/*
 * Turns 2D shapes and text into one triangle list, plus batches that each name a range of it. A
 * frame starts with begin(), setLayer() then picks the layer and plane, and the shape calls append
 * in drawing order. A shape with nothing to show returns early; otherwise useTexture() joins or
 * opens a batch before vertex() maps each point and counts it into the last batch. text() and
 * measureText() both break lines through layoutLines() into the shared lines_, so each call
 * overwrites the lines of the one before.
 */
#include "platform/gl/UiBatcher.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace platform::gl {

void UiBatcher::begin() {
    vertices_.clear();
    batches_.clear();
    layer_ = UiLayer::Screen;
    mapping_ = {};
}

// Opens no batch; the next shape does if the layer differs. Mappings may change within a batch
// because vertices are stored already mapped.
void UiBatcher::setLayer(UiLayer layer, const CanvasMapping& mapping) {
    layer_ = layer;
    mapping_ = mapping;
}

// Only the last batch is considered, which keeps the drawing order. Texture 0 fits any batch of
// the same layer, and a batch still at 0 adopts the first picture that comes. A rect, picture 7,
// text and picture 9 thus make two batches: the first three shapes with texture 7, then one with
// 9.
void UiBatcher::useTexture(std::uint32_t texture) {
    if (!batches_.empty()) {
        UiBatch& b = batches_.back();
        if (b.layer == layer_ && (texture == 0 || b.texture == 0 || b.texture == texture)) {
            if (texture != 0) b.texture = texture;
            return;
        }
    }
    batches_.push_back({layer_, texture, vertices_.size(), 0});
}

void UiBatcher::vertex(glm::vec2 p, glm::vec2 uv, glm::vec4 color, float mode) {
    vertices_.push_back({mapping_.origin + mapping_.axisX * p.x + mapping_.axisY * p.y, uv, color, mode});
    ++batches_.back().count;
}

void UiBatcher::quad(glm::vec2 a, glm::vec2 b, glm::vec2 uvA, glm::vec2 uvB, glm::vec4 color, float mode) {
    vertex(a, uvA, color, mode);
    vertex({b.x, a.y}, {uvB.x, uvA.y}, color, mode);
    vertex(b, uvB, color, mode);
    vertex(a, uvA, color, mode);
    vertex(b, uvB, color, mode);
    vertex({a.x, b.y}, {uvA.x, uvB.y}, color, mode);
}

void UiBatcher::rect(const engine::Rect& r, glm::vec4 color, float cornerRadius) {
    if (r.w <= 0 || r.h <= 0 || color.a <= 0) return;
    useTexture(0);
    // Arcs cannot be larger than half the shorter side: a 100 by 20 rectangle asked for radius 30
    // gets 10, which makes its ends half circles.
    const float radius = std::min({cornerRadius, r.w * 0.5f, r.h * 0.5f});
    if (radius < 0.75f) {
        quad({r.x, r.y}, {r.x + r.w, r.y + r.h}, {0, 0}, {0, 0}, color, 0);
        return;
    }
    // A convex outline with arcs in the corners, filled as a fan from the centre.
    constexpr int kArc = 6;
    outline_.clear();
    const glm::vec2 corners[4] = {{r.x + r.w - radius, r.y + radius},
                                  {r.x + r.w - radius, r.y + r.h - radius},
                                  {r.x + radius, r.y + r.h - radius},
                                  {r.x + radius, r.y + radius}};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= kArc; ++i) {
            // Corner 0 is the top right and sweeps from -90 degrees (up, as y grows downwards) to
            // 0 (right); each next corner starts where the last one ended, so the outline runs
            // clockwise and its straight edges come from joining neighbouring arcs.
            const float a = glm::half_pi<float>() * (float(c) - 1 + float(i) / kArc);
            outline_.push_back(corners[c] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
    const glm::vec2 center = r.center();
    // The 28 outline points give 28 triangles; the modulo joins the last point back to the first.
    for (std::size_t i = 0; i < outline_.size(); ++i) {
        vertex(center, {0, 0}, color, 0);
        vertex(outline_[i], {0, 0}, color, 0);
        vertex(outline_[(i + 1) % outline_.size()], {0, 0}, color, 0);
    }
}

void UiBatcher::picture(const engine::Rect& r, glm::vec4 color, std::uint32_t texture) {
    if (r.w <= 0 || r.h <= 0 || color.a <= 0) return;
    if (texture == 0) {
        rect(r, color);
        return;
    }
    useTexture(texture);
    quad({r.x, r.y}, {r.x + r.w, r.y + r.h}, {0, 0}, {1, 1}, color, 2);
}

void UiBatcher::ring(glm::vec2 center, float outer, float inner, float fromTurn, float toTurn,
                     glm::vec4 color) {
    if (toTurn <= fromTurn || outer <= 0 || color.a <= 0) return;
    useTexture(0);
    inner = std::clamp(inner, 0.0f, outer);
    // A full turn gets 64 segments and a quarter 16, while a sliver of 0.01 turn is raised from 1
    // to 2.
    const int segments = std::max(2, int(std::ceil((toTurn - fromTurn) * 64)));
    // Turn 0 is straight up and turns run clockwise on screen (y grows downwards).
    auto at = [&](float turn, float radius) {
        const float a = glm::two_pi<float>() * turn - glm::half_pi<float>();
        return center + radius * glm::vec2(std::cos(a), std::sin(a));
    };
    for (int i = 0; i < segments; ++i) {
        const float t0 = fromTurn + (toTurn - fromTurn) * float(i) / float(segments);
        const float t1 = fromTurn + (toTurn - fromTurn) * float(i + 1) / float(segments);
        const glm::vec2 o0 = at(t0, outer), o1 = at(t1, outer), i0 = at(t0, inner), i1 = at(t1, inner);
        vertex(o0, {0, 0}, color, 0);
        vertex(o1, {0, 0}, color, 0);
        vertex(i1, {0, 0}, color, 0);
        vertex(o0, {0, 0}, color, 0);
        vertex(i1, {0, 0}, color, 0);
        vertex(i0, {0, 0}, color, 0);
    }
}

// Breaks lines greedily and stores them as byte ranges of the text. Widths are summed in the
// atlas's base pixels, so the limit is divided by the scale first and the results are multiplied
// by it at the end. A limit of 0 turns wrapping off.
void UiBatcher::layoutLines(std::string_view text, const TextStyle& style, float width,
                            std::vector<Line>& lines) {
    lines.clear();
    const float scale = style.pixelSize / FontAtlas::kBasePixels;
    const float limit = style.wrap && width > 0 ? width / scale : 0;
    std::size_t lineBegin = 0, lastSpace = std::string_view::npos;
    float lineWidth = 0, widthAtSpace = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t cp = nextCodepoint(text, i);
        if (cp == U'\n') {
            lines.push_back({lineBegin, at, lineWidth});
            lineBegin = i;
            lineWidth = 0;
            lastSpace = std::string_view::npos;
            continue;
        }
        const float advance = fonts_->glyph(style.face, cp).advance;
        if (cp == U' ') {
            lastSpace = at;
            widthAtSpace = lineWidth;
        }
        // With limit 50 and advances of 10, "aaa bbb" overflows at the second b: the line ends
        // before the space with width 30, and the next starts at byte 4. A space never triggers a
        // break, and a word with no usable space before it runs past the limit whole.
        if (limit > 0 && lineWidth + advance > limit && cp != U' ' && lastSpace != std::string_view::npos &&
            lastSpace > lineBegin) {
            lines.push_back({lineBegin, lastSpace, widthAtSpace});
            lineBegin = lastSpace + 1;
            // The characters read since the space move to the new line, so their width has to be
            // counted again; the current one is added below.
            lineWidth = fonts_->measure(style.face, text.substr(lineBegin, at - lineBegin));
            lastSpace = std::string_view::npos;
        }
        lineWidth += advance;
    }
    // Runs even for empty text or after a final newline, so there is at least one line.
    lines.push_back({lineBegin, text.size(), lineWidth});
    for (Line& l : lines)
        l.width *= scale;
}

// The height is a whole number of line steps, so even empty text measures one line high.
glm::vec2 UiBatcher::measureText(std::string_view text, const TextStyle& style, float width) {
    layoutLines(text, style, width, lines_);
    const float scale = style.pixelSize / FontAtlas::kBasePixels;
    const float lineHeight =
        (fonts_->ascent(style.face) - fonts_->descent(style.face) + fonts_->lineGap(style.face)) * scale;
    float w = 0;
    for (const Line& l : lines_)
        w = std::max(w, l.width);
    return {w, lineHeight * float(lines_.size())};
}

void UiBatcher::text(const engine::Rect& r, std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0 || style.color.a <= 0) return;
    useTexture(0);
    layoutLines(text, style, r.w, lines_);
    const float scale = style.pixelSize / FontAtlas::kBasePixels;
    const float ascent = fonts_->ascent(style.face) * scale;
    const float lineHeight =
        (fonts_->ascent(style.face) - fonts_->descent(style.face) + fonts_->lineGap(style.face)) * scale;
    // The gap after the last line is left out of the centring. With ascent 40, descent -10, gap 6,
    // scale 1 and two lines, the step is 56 and the block 106; in a rectangle 200 high the first
    // baseline lies at 47 + 40 = 87 and the second at 143. A block taller than the rectangle
    // sticks out equally above and below.
    const float blockHeight = lineHeight * float(lines_.size()) - fonts_->lineGap(style.face) * scale;
    float baseline = r.y + (r.h - blockHeight) * 0.5f + ascent;
    for (const Line& line : lines_) {
        float pen = r.x;
        if (style.align == engine::Text::Align::Center) pen = r.x + (r.w - line.width) * 0.5f;
        if (style.align == engine::Text::Align::Right) pen = r.x + r.w - line.width;
        const std::string_view part = text.substr(line.begin, line.end - line.begin);
        for (std::size_t i = 0; i < part.size();) {
            const Glyph& g = fonts_->glyph(style.face, nextCodepoint(part, i));
            if (g.hasBitmap)
                quad({pen + g.x0 * scale, baseline + g.y0 * scale},
                     {pen + g.x1 * scale, baseline + g.y1 * scale}, {g.u0, g.v0}, {g.u1, g.v1}, style.color,
                     1);
            // Glyphs without a bitmap still move the pen, which keeps the spacing in step with the
            // measured width.
            pen += g.advance * scale;
        }
        baseline += lineHeight;
    }
}

} // namespace platform::gl
