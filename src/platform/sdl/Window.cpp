#include "platform/sdl/Window.h"

#include "platform/gl/GlApi.h"

#include <SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <stdexcept>

namespace platform::sdl {
namespace {
std::string sdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

/// Keeps every library loaded so far (the GL libraries, the driver, the X11 extensions and D-Bus
/// that SDL opened) in memory for the rest of the process. SDL unloads them when its last window
/// closes while the driver's caches still live in its globals and their thread-local blocks stay
/// listed by the threads that used them; reopening a window is quicker this way, and leak
/// checkers neither trip over stale thread-local entries nor report the caches as lost.
void pinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
} // namespace

bool Window::displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wl != nullptr && *wl != '\0');
}

Window::Window(const WindowOptions& options) {
    // EGL must be chosen before the video subsystem loads a GL library.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, options.gles ? "1" : "0");
    // Touch reaches the game through the mouse events SDL derives from it: one pointer path.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(sdlError("cannot start SDL video"));

    SDL_GL_ResetAttributes();
    if (options.gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        dialect_ = gl::GlDialect::Es30;
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
        dialect_ = gl::GlDialect::Core33;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (window_ == nullptr) {
        std::string why = sdlError("cannot open the window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        std::string why = sdlError(options.gles ? "cannot create an OpenGL ES 3.0 context"
                                                : "cannot create an OpenGL 3.3 core context");
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    pinLoadedLibraries();
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    try {
        gl::loadGl();
    } catch (...) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(window_);
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::vec2 Window::toDrawable(glm::vec2 p) const {
    const glm::ivec2 s = size();
    const glm::ivec2 d = drawableSize();
    if (s.x <= 0 || s.y <= 0) return p;
    return {p.x * float(d.x) / float(s.x), p.y * float(d.y) / float(s.y)};
}

void Window::setSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

std::string Window::describe() const {
    auto str = [](GLenum e) {
        const GLubyte* s = gl::gl.GetString(e);
        return s != nullptr ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VERSION) + " (" + str(GL_RENDERER) + ")";
}

} // namespace platform::sdl
