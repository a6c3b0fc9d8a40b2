#pragma once
// A real window under the test display (Xvfb in CI) with the desktop renderer over a driven
// engine. Tests without a display skip with the reason instead of failing.

#include "Structure/ProcessState.h"

#include "engine/Engine.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/Screenshot.h"
#include "platform/sdl/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace platform_tests {

/// Skips the running test when no window can be opened here.
#define ROADBLITZ_REQUIRE_DISPLAY()                                                                          \
    do {                                                                                                     \
        if (!platform::sdl::Window::displayAvailable())                                                      \
            GTEST_SKIP() << "no display: DISPLAY is unset (tools/test.sh runs these tests under Xvfb)";      \
    } while (false)

class DesktopFixture {
public:
    /// Opens a window of this size and a renderer; `error` is set instead when either fails.
    DesktopFixture(int width, int height, bool gles = false);
    ~DesktopFixture();

    [[nodiscard]] bool ok() const { return error_.empty(); }
    [[nodiscard]] const std::string& error() const { return error_; }
    engine::Engine& engine() { return *engine_; }
    platform::sdl::Window& window() { return *window_; }
    platform::gl::Renderer& renderer() { return *renderer_; }

    void loadScene(const std::string& json) { engine_->loadSceneText(json); }
    /// What the renderer draws over the widgets (toast, frame time).
    platform::gl::Overlays overlays;
    /// Runs one frame (1/60 s) that renders, and reads back what it drew.
    platform::gl::Pixels renderFrame();

private:
    Structure::ProcessState process_; // a fresh run state per test, which the engine joins
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<platform::sdl::Window> window_;
    std::unique_ptr<platform::gl::Renderer> renderer_;
    std::string error_;
};

/// Channel-wise distance of two colours.
int colorDistance(glm::u8vec4 a, glm::u8vec4 b);
std::string describe(glm::u8vec4 c);

} // namespace platform_tests
