#include "platform/gl/UiPainter.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {
namespace {
glm::vec4 toVec4(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

/// The plane of a world canvas: its object's position is the canvas centre; it faces the camera
/// (or follows its object's rotation when faceCamera is off).
CanvasMapping worldMapping(const engine::Canvas& canvas, const engine::Rect& canvasRect,
                           const SceneFrame& scene) {
    const engine::Transform& t = canvas.transform();
    const glm::vec3 scale = t.lossyScale();
    const float kx = canvas.worldScale * scale.x;
    const float ky = canvas.worldScale * scale.y;
    const glm::vec3 right = canvas.faceCamera ? scene.cameraRight : t.right();
    const glm::vec3 up = canvas.faceCamera ? scene.cameraUp : t.up();
    CanvasMapping m;
    m.axisX = right * kx;
    m.axisY = -up * ky;
    m.origin = t.position() - m.axisX * (canvasRect.x + canvasRect.w * 0.5f) -
               m.axisY * (canvasRect.y + canvasRect.h * 0.5f);
    return m;
}
} // namespace

glm::vec4 widgetColor(const engine::Image& image) {
    glm::vec4 c = toVec4(image.color);
    if (const auto* b = engine::componentAs<engine::Button>(&image)) {
        if (!b->interactable) {
            c.a *= 0.5f;
        } else if (b->pressed()) {
            c *= toVec4(b->pressedColor);
        } else if (b->hovered()) {
            c *= toVec4(b->hoveredColor);
        }
    }
    return c;
}

void paintWidget(const engine::Widget& widget, const engine::Rect& r, float scale, UiBatcher& batcher,
                 const PictureLookup& pictures, float minTextPixels) {
    // The widget shader discards every pixel whose alpha is at most this, and a text's or an
    // image's alpha is at most its colour's: such a widget (a flash panel waiting at zero, the
    // whole screen large) would be shaded pixel by pixel for nothing.
    constexpr float kNothingShown = 0.002f;
    if (const auto* text = engine::componentAs<engine::Text>(&widget)) {
        if (text->color.a <= kNothingShown) return;
        TextStyle style;
        style.pixelSize = std::max(text->fontSize * scale, minTextPixels);
        style.face = text->bold ? FontFace::Bold : FontFace::Regular;
        style.align = text->align;
        style.color = toVec4(text->color);
        batcher.text(r, text->text, style);
    } else if (const auto* image = engine::componentAs<engine::Image>(&widget)) {
        const glm::vec4 color = widgetColor(*image);
        if (color.a <= kNothingShown) return;
        const std::uint32_t texture = image->sprite.empty() || !pictures ? 0 : pictures(image->sprite);
        if (texture != 0)
            batcher.picture(r, color, texture);
        else
            batcher.rect(r, color, image->cornerRadius * scale);
    } else if (const auto* circle = dynamic_cast<const engine::CircularProgressBar*>(&widget)) {
        const glm::vec2 center = r.center();
        const float outer = std::min(r.w, r.h) * 0.5f;
        const float inner = outer * (1 - std::clamp(circle->thickness, 0.02f, 1.0f));
        const float filled = circle->value() / 100;
        batcher.ring(center, outer, inner, 0, 1, toVec4(circle->backgroundColor));
        batcher.ring(center, outer, inner, 0, filled,
                     toVec4(circle->alerting() ? circle->alertColor : circle->fillColor));
        // The alert threshold as a notch across the ring, so the player sees where it trips.
        const float at = std::clamp(float(circle->alertThreshold), 0.0f, 100.0f) / 100;
        const float notch = std::max(0.004f, 1.5f / (glm::two_pi<float>() * std::max(outer, 1.0f)));
        batcher.ring(center, outer + (outer - inner) * 0.15f, inner - (outer - inner) * 0.15f, at - notch,
                     at + notch, toVec4(circle->alertColor));
    } else if (const auto* bar = engine::componentAs<engine::ProgressBar>(&widget)) {
        batcher.rect(r, toVec4(bar->backgroundColor));
        engine::Rect fill = r;
        fill.w = r.w * bar->value() / 100;
        batcher.rect(fill, toVec4(bar->fillColor));
    }
}

std::size_t paintWidgets(engine::Engine& engine, const SceneFrame& scene, UiBatcher& batcher,
                         const PictureLookup& pictures) {
    engine::UiSystem& ui = engine.ui();
    std::size_t drawn = 0;

    if (scene.hasCamera) {
        // Farthest canvas first, so nearer health bars blend over farther ones.
        const std::vector<engine::Widget*> world = ui.worldDrawList();
        struct Group {
            const engine::Canvas* canvas;
            std::size_t begin, end;
            float distance;
        };
        std::vector<Group> groups;
        for (std::size_t i = 0; i < world.size(); ++i) {
            const engine::Canvas* c = world[i]->canvas();
            if (c == nullptr) continue;
            if (groups.empty() || groups.back().canvas != c || groups.back().end != i)
                groups.push_back({c, i, i, glm::distance(c->transform().position(), scene.cameraPosition)});
            groups.back().end = i + 1;
        }
        std::stable_sort(groups.begin(), groups.end(),
                         [](const Group& a, const Group& b) { return a.distance > b.distance; });
        for (const Group& g : groups) {
            batcher.setLayer(UiLayer::World, worldMapping(*g.canvas, ui.canvasRect(*g.canvas), scene));
            for (std::size_t i = g.begin; i < g.end; ++i) {
                paintWidget(*world[i], world[i]->rect(), 1, batcher, pictures);
                ++drawn;
            }
        }
    }

    batcher.setLayer(UiLayer::Screen, {});
    for (const engine::Widget* w : ui.drawList()) {
        const engine::Canvas* c = w->canvas();
        if (c == nullptr) continue;
        paintWidget(*w, ui.screenRect(*w), ui.canvasScale(*c), batcher, pictures, ui.minTextPixels());
        ++drawn;
    }
    // The keyboard and pad focus: a bright frame just outside the focused button, over everything.
    if (const engine::Button* f = ui.focused(); f != nullptr && f->canvas() != nullptr) {
        const engine::Rect r = ui.screenRect(*f);
        const float t = std::max(3.0f, 10 * ui.canvasScale(*f->canvas()));
        const glm::vec4 color{1.0f, 0.85f, 0.2f, 1.0f};
        batcher.rect({r.x - t, r.y - t, r.w + 2 * t, t}, color);
        batcher.rect({r.x - t, r.y + r.h, r.w + 2 * t, t}, color);
        batcher.rect({r.x - t, r.y, t, r.h}, color);
        batcher.rect({r.x + r.w, r.y, t, r.h}, color);
    }
    return drawn;
}

} // namespace platform::gl
