/*
 * Fills the table of OpenGL entry points through SDL; a context should be current by then.
 */
#include "platform/gl/GlApi.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace platform::gl {

GlApi gl;

void loadGl() {
    // Filled locally first, so a missing function throws with `gl` still unchanged.
    GlApi api;
#define ROADBLITZ_GL_LOAD(type, name)                                                                        \
    api.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                    \
    if (api.name == nullptr) throw std::runtime_error("the OpenGL driver lacks gl" #name);
    ROADBLITZ_GL_FUNCTIONS(ROADBLITZ_GL_LOAD)
#undef ROADBLITZ_GL_LOAD
    gl = api;
}

} // namespace platform::gl
