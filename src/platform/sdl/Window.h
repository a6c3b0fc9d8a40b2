#pragma once
// An SDL2 window with an OpenGL 3.3 core or OpenGL ES 3.0 context.

#include "platform/gl/GlDialect.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace platform::sdl {

struct WindowOptions {
    std::string title = "Roadblitz";
    int width = 540;
    int height = 960;
    /// OpenGL ES 3.0 through EGL instead of desktop OpenGL 3.3 core.
    bool gles = false;
    bool vsync = true;
    bool resizable = true;
};

class Window {
public:
    /// Opens the window and makes its context current. Throws std::runtime_error with SDL's reason
    /// when there is no display or no suitable OpenGL driver.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] SDL_Window* handle() const { return window_; }
    [[nodiscard]] gl::GlDialect dialect() const { return dialect_; }
    [[nodiscard]] std::uint32_t id() const;
    /// Size in window coordinates (what pointer events use).
    [[nodiscard]] glm::ivec2 size() const;
    /// Size of the framebuffer in pixels (larger than size() on high-DPI screens).
    [[nodiscard]] glm::ivec2 drawableSize() const;
    /// Window coordinates to framebuffer pixels.
    [[nodiscard]] glm::vec2 toDrawable(glm::vec2 windowPoint) const;
    void setSize(int width, int height);
    void swap();
    /// The renderer's version string, for the log.
    [[nodiscard]] std::string describe() const;

    /// Whether a display can be reached at all (DISPLAY or WAYLAND_DISPLAY set), for tests that
    /// must skip rather than fail without one.
    static bool displayAvailable();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    gl::GlDialect dialect_ = gl::GlDialect::Core33;
};

} // namespace platform::sdl
