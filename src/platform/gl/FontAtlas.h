#pragma once
// Glyphs of the shipped fonts as signed distance fields in one 8-bit atlas.
//
// Glyphs are rasterised by stb_truetype the first time a text uses them and placed by
// stb_rect_pack, so only the characters the game shows take room. A distance field stays sharp
// from small HUD labels to large titles and on world-space canvases, from one base size.
// This class does no GL work: the renderer uploads the rows that changed.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::gl {

enum class FontFace { Regular = 0, Bold = 1 };

struct Glyph {
    // Quad relative to the pen on the baseline, in base pixels, y down.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Atlas coordinates, 0..1.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
    bool hasBitmap = false;
};

class FontAtlas {
public:
    static constexpr int kSize = 1024;
    /// The pixel height glyphs are rasterised at; texts scale from it.
    static constexpr float kBasePixels = 40;
    static constexpr int kPadding = 5;

    /// Loads "DejaVuSans.ttf" and "DejaVuSans-Bold.ttf" from the folder; throws std::runtime_error
    /// naming a file that is missing or not a font.
    explicit FontAtlas(const std::filesystem::path& fontFolder);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The glyph of a character, rasterised on first use; a character the font lacks shows as '?'.
    const Glyph& glyph(FontFace face, char32_t codepoint);
    /// Whether the face has a glyph of its own for the character (one it lacks shows as '?').
    [[nodiscard]] bool has(FontFace face, char32_t codepoint) const;
    /// Baseline to top and to bottom (negative) and the gap between lines, in base pixels.
    [[nodiscard]] float ascent(FontFace face) const;
    [[nodiscard]] float descent(FontFace face) const;
    [[nodiscard]] float lineGap(FontFace face) const;
    /// Width of a single line of text at the base size.
    float measure(FontFace face, std::string_view utf8);

    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Rows [dirtyBegin, dirtyEnd) changed since the last markClean().
    [[nodiscard]] int dirtyBegin() const { return dirtyBegin_; }
    [[nodiscard]] int dirtyEnd() const { return dirtyEnd_; }
    void markClean() { dirtyBegin_ = dirtyEnd_ = 0; }
    [[nodiscard]] std::size_t glyphCount() const;

private:
    struct Face;
    Glyph rasterise(Face& face, char32_t codepoint);
    std::unique_ptr<Face> faces_[2];
    std::vector<std::uint8_t> pixels_;
    struct Packer;
    std::unique_ptr<Packer> packer_;
    int dirtyBegin_ = 0, dirtyEnd_ = 0;
    bool fullLogged_ = false;
};

/// Decodes one UTF-8 character at `i` and moves past it; malformed bytes give U+FFFD.
char32_t nextCodepoint(std::string_view text, std::size_t& i);

} // namespace platform::gl
