#pragma once
// The GL renderer (the desktop's and the browser's): the 3D scene, particles, world canvases,
// screen canvases and the overlays (toast, frame time), in that order, over one GL context.

#include "engine/Fwd.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlDialect.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/UiBatcher.h"
#include "platform/gl/UiRenderer.h"
#include "platform/services/ToastOverlay.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform::gl {

struct Overlays {
    const services::ToastOverlay* toast = nullptr;
    /// Shown in the top-left corner when not empty ("16.7 ms  60 fps").
    std::string frameStats;
    /// The controls of the device used last, in a line at the bottom when not empty.
    std::string controlsHint;
};

struct RenderStats {
    std::size_t meshes = 0;
    std::size_t culled = 0;
    std::size_t particles = 0;
    std::size_t widgets = 0;
    std::size_t drawCalls = 0;
};

/// The banner strip's height in the 1080 x 1920 reference of the game's canvases (the simulated
/// advertising service's banner; a phone's is 50 of 320 points wide, the same share).
inline constexpr float kBannerReferenceHeight = 130;

/// Adds the control hint, the toast and the frame statistics to the batcher, in screen pixels, no
/// text below `minTextPixels` (the UI's floor). With `ui`, the hint and the toast sit where they
/// cover none of its buttons (services::clearSpot) and keep off the banner strip.
void paintOverlays(const Overlays& overlays, glm::ivec2 drawable, UiBatcher& batcher,
                   float minTextPixels = 12, const engine::UiSystem* ui = nullptr);

class Renderer {
public:
    /// Needs a current GL context. Fonts come from "<contentRoot>/fonts". Throws
    /// std::runtime_error when a shader does not build or a font is missing.
    Renderer(GlDialect dialect, const std::filesystem::path& contentRoot);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void render(engine::Engine& engine, glm::ivec2 drawable, const Overlays& overlays = {});
    [[nodiscard]] const RenderStats& stats() const { return stats_; }

private:
    FontAtlas fonts_;
    SceneRenderer scene_;
    UiRenderer ui_;
    UiBatcher batcher_;
    SceneFrame frame_;
    RenderStats stats_;
};

} // namespace platform::gl
