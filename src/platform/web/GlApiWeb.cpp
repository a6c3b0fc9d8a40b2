// The renderer's GL entry points in the browser: Emscripten's WebGL 2 functions, linked directly.

#define GL_GLEXT_PROTOTYPES 1
#include "platform/gl/GlApi.h"

namespace platform::gl {

GlApi gl;

void loadGl() {
    GlApi api;
#define ROADBLITZ_GL_LINK(type, name) api.name = &gl##name;
    ROADBLITZ_GL_FUNCTIONS(ROADBLITZ_GL_LINK)
#undef ROADBLITZ_GL_LINK
    gl = api;
}

} // namespace platform::gl
