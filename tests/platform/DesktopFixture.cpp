/*
 * Ties an engine to a window and a GL renderer through the engine's render hook, so a test can
 * step one frame and read back its pixels. After a failed setup only the engine exists, so
 * renderFrame() needs ok() first.
 */
#include "DesktopFixture.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace platform_tests {

DesktopFixture::DesktopFixture(int width, int height, bool gles)
    : engine_(std::make_unique<engine::Engine>(engine::Engine::Options{ROADBLITZ_CONTENT_DIR})) {
    try {
        platform::sdl::WindowOptions o;
        o.width = width;
        o.height = height;
        o.gles = gles;
        o.vsync = false;
        o.resizable = false;
        window_ = std::make_unique<platform::sdl::Window>(o);
        renderer_ = std::make_unique<platform::gl::Renderer>(window_->dialect(), ROADBLITZ_CONTENT_DIR);
    } catch (const std::exception& e) {
        error_ = e.what();
        // The renderer goes before the window, whose GL context it uses.
        renderer_.reset();
        window_.reset();
        return;
    }
    const glm::ivec2 d = window_->drawableSize();
    engine_->ui().setScreenSize(d.x, d.y);
    // Captures this, so overlays changed between frames show in the next one.
    engine_->renderHook = [this] { renderer_->render(*engine_, window_->drawableSize(), overlays); };
}

DesktopFixture::~DesktopFixture() {
    engine_->renderHook = nullptr;
    engine_->loadSceneText(R"({"objects": []})", "empty");
    renderer_.reset();
    window_.reset();
    engine_.reset();
}

platform::gl::Pixels DesktopFixture::renderFrame() {
    const glm::ivec2 d = window_->drawableSize();
    engine_->ui().setScreenSize(d.x, d.y);
    engine_->frame(1.0 / 60);
    // Read before the swap, which leaves the back buffer undefined.
    platform::gl::Pixels p = platform::gl::readFramebuffer(d);
    window_->swap();
    return p;
}

// Largest single-channel difference, ignoring alpha: (255, 0, 0) against (250, 10, 0) gives 10.
int colorDistance(glm::u8vec4 a, glm::u8vec4 b) {
    return std::max(
        {std::abs(int(a.r) - int(b.r)), std::abs(int(a.g) - int(b.g)), std::abs(int(a.b) - int(b.b))});
}

std::string describe(glm::u8vec4 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

} // namespace platform_tests
