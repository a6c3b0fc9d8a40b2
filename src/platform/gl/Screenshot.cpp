/*
 * Copies the back buffer into an RGBA array and saves such an array as a PNG, so the result of one
 * function can go straight into the other.
 */
#include "platform/gl/Screenshot.h"

#include "platform/gl/GlApi.h"

#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>

namespace platform::gl {

Pixels readFramebuffer(glm::ivec2 size) {
    Pixels p;
    p.width = size.x;
    p.height = size.y;
    p.rgba.resize(std::size_t(size.x) * std::size_t(size.y) * 4);
    if (p.rgba.empty()) return p;
    gl.Finish();
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl.ReadBuffer(GL_BACK);
    // Rows must arrive without padding, because the flip below and writePng both count exactly
    // width * 4 bytes per row.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    // GL rows run bottom up.
    const std::size_t row = std::size_t(size.x) * 4;
    // Each row trades places with its mirror, up to the middle: with height 5, rows 0 and 1 swap
    // with 4 and 3, and row 2 stays.
    for (int y = 0; y < size.y / 2; ++y)
        std::swap_ranges(p.rgba.begin() + std::ptrdiff_t(std::size_t(y) * row),
                         p.rgba.begin() + std::ptrdiff_t(std::size_t(y + 1) * row),
                         p.rgba.begin() + std::ptrdiff_t(std::size_t(size.y - 1 - y) * row));
    // Alpha left behind by drawing would otherwise turn into transparency in the PNG.
    for (std::size_t i = 3; i < p.rgba.size(); i += 4)
        p.rgba[i] = 255; // the picture is opaque
    return p;
}

void writePng(const Pixels& pixels, const std::string& file) {
    if (pixels.width <= 0 || pixels.height <= 0) throw std::runtime_error("nothing to write to " + file);
    if (stbi_write_png(file.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4) ==
        0)
        throw std::runtime_error("cannot write the screenshot " + file);
}

} // namespace platform::gl
