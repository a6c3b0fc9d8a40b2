/*
 * Draws one frame in a fixed order: the scene is collected and drawn first, then widgets and
 * overlays are gathered in one batch and drawn over it. The collected frame is shared, since the
 * widgets and the UI's matrices are taken from it, so collectScene has to run before both. Overlay
 * sizes and positions are worked out in drawable pixels, scaled from a 1080 x 1920 reference. The
 * counters are filled last, once both renderers have drawn.
 */
#include "platform/gl/Renderer.h"

#include "engine/Engine.h"

#include "platform/gl/UiPainter.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gl {

namespace {
/// The hints (four spaces apart in one line) on as few lines as fit in `width`: a narrow window
/// breaks the line between two hints rather than cutting it off.
std::string fitHints(const std::string& hints, const TextStyle& style, float width, UiBatcher& batcher) {
    constexpr std::string_view kGap = "    ";
    std::string out, line;
    // Without a further gap, end is the string's length and begin moves past it, which ends the
    // loop. An empty string takes one pass and yields an empty result.
    for (std::size_t begin = 0; begin <= hints.size();) {
        std::size_t end = hints.find(kGap, begin);
        if (end == std::string::npos) end = hints.size();
        const std::string hint = hints.substr(begin, end - begin);
        begin = end + kGap.size();
        if (hint.empty()) continue;
        const std::string longer = line.empty() ? hint : line + std::string(kGap) + hint;
        // The line is measured with the next hint already on it. A hint too wide by itself still
        // gets a line of its own, uncut.
        if (!line.empty() && batcher.measureText(longer, style, 0).x > width) {
            out += line + "\n";
            line = hint;
        } else {
            line = longer;
        }
    }
    return out + line;
}
} // namespace

void paintOverlays(const Overlays& overlays, glm::ivec2 drawable, UiBatcher& batcher, float minTextPixels,
                   const engine::UiSystem* ui) {
    batcher.setLayer(UiLayer::Screen, {});
    // Sizes follow the reference resolution the game's canvases use, so overlays match the HUD.
    const float scale = std::min(float(drawable.x) / 1080.0f, float(drawable.y) / 1920.0f);
    // Both keep off the buttons the screen shows and off the banner strip at the bottom.
    const float lowest = float(drawable.y) - (kBannerReferenceHeight + 8) * scale;
    const float highest = 250 * scale; // below the top bar (coins, level, pause)
    std::vector<engine::Rect> placed;
    // Centres a box across the drawable. Without a UI it stays at the preferred top; with one,
    // clearSpot chooses the spot and is also given the boxes placed so far, so the order of the
    // calls matters.
    const auto place = [&](glm::vec2 size, float preferredTop) {
        engine::Rect box{(float(drawable.x) - size.x) * 0.5f, preferredTop, size.x, size.y};
        if (ui != nullptr)
            box = services::clearSpot(*ui, size, preferredTop, highest, lowest, 8 * scale, placed);
        placed.push_back(box);
        return box;
    };
    if (!overlays.controlsHint.empty()) {
        TextStyle style;
        // The text never goes below the floor: a 540 x 960 drawable has scale 0.5 and asks for 14
        // pixels, and a floor of 16 would win. The padding below follows the final size, not the
        // scale.
        style.pixelSize = std::max(minTextPixels, 28 * scale);
        style.wrap = false;
        style.color = {1, 1, 1, 0.85f};
        const std::string hints = fitHints(overlays.controlsHint, style, float(drawable.x) * 0.9f, batcher);
        const glm::vec2 size = batcher.measureText(hints, style, 0);
        const float padX = style.pixelSize * 0.6f, padY = style.pixelSize * 0.25f;
        // Just above the banner strip where that is clear.
        const engine::Rect box = place({size.x + 2 * padX, size.y + 2 * padY}, lowest - size.y - 2 * padY);
        batcher.rect(box, {0, 0, 0, 0.45f}, box.h * 0.5f);
        batcher.text({box.x + padX, box.y + padY, size.x, size.y}, hints, style);
    }
    if (overlays.toast != nullptr) {
        if (auto toast = overlays.toast->visible()) {
            TextStyle style;
            style.pixelSize = std::max(minTextPixels, 40 * scale);
            style.color = {1, 1, 1, toast->opacity};
            const float maxWidth = float(drawable.x) * 0.8f;
            const glm::vec2 size = batcher.measureText(toast->message, style, maxWidth);
            const float padX = 40 * scale, padY = 22 * scale;
            // The preferred spot puts the toast's bottom edge 260 reference units above the
            // drawable's.
            const engine::Rect box = place({size.x + 2 * padX, size.y + 2 * padY},
                                           float(drawable.y) - 260 * scale - size.y - 2 * padY);
            // The backdrop fades together with the text: at opacity 0.5 its alpha is 0.425.
            batcher.rect(box, {0.13f, 0.13f, 0.13f, 0.85f * toast->opacity}, box.h * 0.5f);
            batcher.text({box.x + padX, box.y + padY, size.x, size.y}, toast->message, style);
        }
    }
    if (!overlays.frameStats.empty()) {
        TextStyle style;
        style.pixelSize = std::max(minTextPixels, 30 * scale);
        style.align = engine::Text::Align::Left;
        style.wrap = false;
        style.color = {1, 1, 0.6f, 1};
        const glm::vec2 size = batcher.measureText(overlays.frameStats, style, 0);
        const float pad = style.pixelSize * 0.3f;
        batcher.rect({0, 0, size.x + 2 * pad, size.y + 2 * pad}, {0, 0, 0, 0.55f});
        batcher.text({pad, pad, size.x, size.y}, overlays.frameStats, style);
    }
}

// The UI renderer and the batcher are built from fonts_, so it must stay declared before them:
// members are initialised in the order of their declaration.
Renderer::Renderer(GlDialect dialect, const std::filesystem::path& contentRoot)
    : fonts_(contentRoot / "fonts"), scene_(dialect), ui_(dialect, fonts_, contentRoot), batcher_(fonts_) {}

// The scene renderer deletes its GL objects here, so the context must still be current.
Renderer::~Renderer() = default;

void Renderer::render(engine::Engine& engine, glm::ivec2 drawable, const Overlays& overlays) {
    collectScene(engine, drawable, frame_);
    scene_.draw(frame_, drawable);

    batcher_.begin();
    stats_.widgets =
        paintWidgets(engine, frame_, batcher_, [this](const std::string& p) { return ui_.picture(p); });
    paintOverlays(overlays, drawable, batcher_, engine.ui().minTextPixels(), &engine.ui());
    // Bottom and top are swapped to make y run downwards: pixel (0, 0) lands in the top-left
    // corner, as the overlay rectangles expect.
    const glm::mat4 screen = glm::ortho(0.0f, float(drawable.x), float(drawable.y), 0.0f, -1.0f, 1.0f);
    ui_.draw(batcher_, {screen, frame_.viewProjection}, drawable);

    // Counts the meshes left after culling; the culled ones are counted apart.
    stats_.meshes = frame_.meshCount();
    stats_.culled = frame_.culled;
    stats_.particles = frame_.particles.size();
    stats_.drawCalls = scene_.drawCalls() + ui_.drawCalls();
}

} // namespace platform::gl
