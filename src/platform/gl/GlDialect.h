#pragma once
// Which GL the renderers write their shaders for: desktop OpenGL 3.3 core, or OpenGL ES 3.0 (the
// phones' GL and, as WebGL 2, the browsers').

namespace platform::gl {

enum class GlDialect { Core33, Es30 };

} // namespace platform::gl
