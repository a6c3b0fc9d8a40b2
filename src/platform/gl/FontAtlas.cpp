/*
 * Loads two fonts and turns characters into distance-field bitmaps packed in one shared image,
 * cached per face on first use. Text flows from nextCodepoint() to glyph(), which on a miss calls
 * rasterise() to draw, place and copy the bitmap and to widen the range of changed rows. Measuring
 * takes the same path, so measure() too can add glyphs and change pixels. Glyphs are not removed,
 * so the room left in the image only shrinks.
 */
#include "platform/gl/FontAtlas.h"

#include "engine/Log.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace platform::gl {

// The parsed info points into data rather than copying it, so data must stay unchanged while the
// face lives. References to map entries survive a rehash, which lets glyph() return one.
struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1;
    float ascent = 0, descent = 0, lineGap = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
};

// The context points into nodes and into itself, so neither may be moved or resized once the
// target is set up.
struct FontAtlas::Packer {
    stbrp_context context{};
    std::vector<stbrp_node> nodes;
};

namespace {
std::vector<unsigned char> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the font file " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Why the font's table directory does not fit its bytes, or "" when it does. The TrueType reader
/// trusts the offsets it reads, so a cut-off file would send it past the end of the data.
std::string tableDirectoryProblem(const std::vector<unsigned char>& d) {
    // Font numbers are big-endian. These readers do not check bounds, so the size tests below must
    // come before the reads they cover.
    const auto u16 = [&d](std::size_t at) { return std::size_t(d[at]) << 8 | d[at + 1]; };
    const auto u32 = [&d](std::size_t at) {
        return std::size_t(d[at]) << 24 | std::size_t(d[at + 1]) << 16 | std::size_t(d[at + 2]) << 8 |
               d[at + 3];
    };
    if (d.size() < 12) return "it is shorter than a font header (" + std::to_string(d.size()) + " bytes)";
    if (std::equal(d.begin(), d.begin() + 4, "ttcf")) return {}; // a collection: its fonts have their own
    const std::size_t tables = u16(4);
    // The header takes 12 bytes and each entry 16, so 18 tables need 300 bytes.
    if (12 + tables * 16 > d.size())
        return "its " + std::to_string(tables) + " table entries do not fit its " + std::to_string(d.size()) +
               " bytes (a cut-off file?)";
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = 12 + i * 16;
        const std::size_t offset = u32(entry + 8), length = u32(entry + 12);
        // Testing the offset first keeps the subtraction from wrapping: in 1000 bytes, offset 900
        // leaves room for 100.
        if (offset > d.size() || length > d.size() - offset)
            return "its table '" +
                   std::string(d.begin() + std::ptrdiff_t(entry), d.begin() + std::ptrdiff_t(entry) + 4) +
                   "' lies beyond its " + std::to_string(d.size()) + " bytes (a cut-off file?)";
    }
    return {};
}
} // namespace

// Needs i < s.size(), and moves i on by at least one byte. The lead byte tells how many bytes
// follow and holds the top bits: C3 A9 starts as 3 and ends as 3 * 64 + 0x29 = 0xE9.
char32_t nextCodepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + std::size_t(extra) >= s.size()) { // cut off at the end
        i = s.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + std::size_t(k));
        if ((b & 0xC0) != 0x80) {
            // Stops on the byte that broke the sequence, so that it is read again as a start: C3
            // 41 42 gives U+FFFD, then A and B.
            i += std::size_t(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += std::size_t(extra) + 1;
    return cp;
}

FontAtlas::FontAtlas(const std::filesystem::path& folder) : pixels_(std::size_t(kSize) * kSize, 0) {
    const std::filesystem::path files[2] = {folder / "DejaVuSans.ttf", folder / "DejaVuSans-Bold.ttf"};
    for (int f = 0; f < 2; ++f) {
        auto face = std::make_unique<Face>();
        face->data = readFile(files[f]);
        if (const std::string problem = tableDirectoryProblem(face->data); !problem.empty())
            throw std::runtime_error("the font file " + files[f].string() +
                                     " is not a TrueType font: " + problem);
        const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
        if (offset < 0 || stbtt_InitFont(&face->info, face->data.data(), offset) == 0)
            throw std::runtime_error("the font file " + files[f].string() + " is not a TrueType font");
        face->scale = stbtt_ScaleForPixelHeight(&face->info, kBasePixels);
        int a = 0, d = 0, g = 0;
        stbtt_GetFontVMetrics(&face->info, &a, &d, &g);
        face->ascent = float(a) * face->scale;
        face->descent = float(d) * face->scale;
        face->lineGap = float(g) * face->scale;
        faces_[f] = std::move(face);
    }
    packer_ = std::make_unique<Packer>();
    // With as many nodes as the atlas is wide, stb_rect_pack need not round widths up.
    packer_->nodes.resize(kSize);
    stbrp_init_target(&packer_->context, kSize, kSize, packer_->nodes.data(), int(packer_->nodes.size()));
    // A white corner lets solid shapes share the atlas if a backend wants one texture only.
    stbrp_rect white{0, 4, 4, 0, 0, 0};
    stbrp_pack_rects(&packer_->context, &white, 1);
    for (int y = white.y; y < white.y + 4; ++y)
        std::fill_n(pixels_.begin() + std::ptrdiff_t(y) * kSize + white.x, 4, std::uint8_t(255));
    // Marks all rows as changed, so the first upload sends the full image.
    dirtyBegin_ = 0;
    dirtyEnd_ = kSize;
}

FontAtlas::~FontAtlas() = default;

float FontAtlas::ascent(FontFace f) const {
    return faces_[int(f)]->ascent;
}
float FontAtlas::descent(FontFace f) const {
    return faces_[int(f)]->descent;
}
float FontAtlas::lineGap(FontFace f) const {
    return faces_[int(f)]->lineGap;
}

// Index 0 is the font's missing-glyph entry.
bool FontAtlas::has(FontFace f, char32_t cp) const {
    return stbtt_FindGlyphIndex(&faces_[int(f)]->info, int(cp)) != 0;
}

std::size_t FontAtlas::glyphCount() const {
    return faces_[0]->glyphs.size() + faces_[1]->glyphs.size();
}

const Glyph& FontAtlas::glyph(FontFace f, char32_t cp) {
    Face& face = *faces_[int(f)];
    auto it = face.glyphs.find(cp);
    if (it != face.glyphs.end()) return it->second;
    // The test for '?' ends the recursion when the font lacks even that. Other missing characters
    // get a copy of the '?' glyph, cached under their own code and sharing its place in the atlas.
    if (stbtt_FindGlyphIndex(&face.info, int(cp)) == 0 && cp != U'?') {
        const Glyph fallback = glyph(f, U'?');
        return face.glyphs.emplace(cp, fallback).first->second;
    }
    return face.glyphs.emplace(cp, rasterise(face, cp)).first->second;
}

Glyph FontAtlas::rasterise(Face& face, char32_t cp) {
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&face.info, int(cp), &advance, &bearing);
    g.advance = float(advance) * face.scale;

    constexpr unsigned char kOnEdge = 128;
    // The value falls by 128 / 5 = 25.6 per pixel, from 128 on the outline to 0 at the padding's
    // edge; 2 pixels outside it is about 77.
    constexpr float kDistanceScale = float(kOnEdge) / float(kPadding);
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetCodepointSDF(&face.info, face.scale, int(cp), kPadding, kOnEdge,
                                               kDistanceScale, &w, &h, &xoff, &yoff);
    if (sdf == nullptr) return g; // a space
    // The spare row and column stay blank, so filtered sampling does not pick up a neighbour.
    stbrp_rect r{0, stbrp_coord(w + 1), stbrp_coord(h + 1), 0, 0, 0};
    stbrp_pack_rects(&packer_->context, &r, 1);
    // When the atlas is full, the glyph keeps its advance, so the text layout holds, and glyph()
    // caches it, so it is not tried again.
    if (r.was_packed == 0) {
        if (!fullLogged_) engine::log().warn("the glyph atlas is full; further characters are not drawn");
        fullLogged_ = true;
        stbtt_FreeSDF(sdf, nullptr);
        return g;
    }
    for (int y = 0; y < h; ++y)
        std::copy_n(sdf + std::ptrdiff_t(y) * w, w, pixels_.begin() + std::ptrdiff_t(r.y + y) * kSize + r.x);
    stbtt_FreeSDF(sdf, nullptr);

    // Equal ends mean no change yet. Otherwise the range grows to cover both: rows 40 to 60 and
    // 100 to 120 become 40 to 120.
    if (dirtyBegin_ == dirtyEnd_) {
        dirtyBegin_ = r.y;
        dirtyEnd_ = r.y + h;
    } else {
        dirtyBegin_ = std::min(dirtyBegin_, int(r.y));
        dirtyEnd_ = std::max(dirtyEnd_, int(r.y) + h);
    }
    g.hasBitmap = true;
    g.x0 = float(xoff);
    g.y0 = float(yoff);
    g.x1 = float(xoff + w);
    g.y1 = float(yoff + h);
    g.u0 = float(r.x) / kSize;
    g.v0 = float(r.y) / kSize;
    g.u1 = float(r.x + w) / kSize;
    g.v1 = float(r.y + h) / kSize;
    return g;
}

float FontAtlas::measure(FontFace f, std::string_view text) {
    float width = 0;
    // nextCodepoint() moves i, so the loop has no step of its own. Advances are summed without
    // kerning.
    for (std::size_t i = 0; i < text.size();)
        width += glyph(f, nextCodepoint(text, i)).advance;
    return width;
}

} // namespace platform::gl
