#pragma once
// Reading back the framebuffer and writing it as PNG.

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::gl {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // top row first

    [[nodiscard]] glm::u8vec4 at(int x, int y) const {
        const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

/// The back buffer of the current context as it is now (call before swapping), top row first.
Pixels readFramebuffer(glm::ivec2 size);

/// Writes the pixels as PNG; throws std::runtime_error naming the file on failure.
void writePng(const Pixels& pixels, const std::string& file);

} // namespace platform::gl
