// The font files the window's text is drawn with: a cut-off or foreign file is refused with its
// name, before the TrueType reader follows offsets past the end of the data.
#include "EngineFixture.h"

#include "platform/gl/FontAtlas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::gl::FontAtlas;
using testing::HasSubstr;

const fs::path kFonts = fs::path(ROADBLITZ_CONTENT_DIR) / "fonts";

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(FontAtlas, ABrokenFontFileIsRefusedWithItsName) {
    const std::string bold = Read(kFonts / "DejaVuSans-Bold.ttf");
    ASSERT_GT(bold.size(), 10000U);
    const std::string cut = std::to_string(bold.size() - 64);
    const struct {
        std::string bytes;
        std::string says;
    } cases[] = {
        {bold.substr(0, 6), "shorter than a font header"},
        {bold.substr(0, 100), "table entries do not fit its 100 bytes"},
        {bold.substr(0, 5000), "lies beyond its 5000 bytes"},
        {bold.substr(0, bold.size() - 64), "lies beyond its " + cut + " bytes"},
        {std::string(4096, 'x'), "not a TrueType font"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        testing_support::TempDir dir;
        fs::copy_file(kFonts / "DejaVuSans.ttf", dir.path() / "DejaVuSans.ttf");
        std::ofstream(dir.path() / "DejaVuSans-Bold.ttf", std::ios::binary) << c.bytes;
        try {
            FontAtlas atlas(dir.path());
            ADD_FAILURE() << "the broken font was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr((dir.path() / "DejaVuSans-Bold.ttf").string()));
            EXPECT_THAT(e.what(), HasSubstr(c.says));
        }
    }
    // The shipped fonts load.
    EXPECT_NO_THROW(FontAtlas{kFonts});
}

/// Every character a text of the game can hold, with a file it comes from: the strings of the
/// content's JSON files and the string literals of the C++ sources (their \u escapes read), beside
/// printable ASCII (the texts the code builds from numbers and names).
std::map<char32_t, std::string> CharactersTheTextsUse() {
    std::map<char32_t, std::string> used;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        used.emplace(c, "printable ASCII");
    auto add = [&](const std::string& utf8, const fs::path& where) {
        for (std::size_t i = 0; i < utf8.size();)
            if (const char32_t c = platform::gl::nextCodepoint(utf8, i); c >= 0x20)
                used.emplace(c, where.string());
    };
    const fs::path content(ROADBLITZ_CONTENT_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json") continue;
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
            if (j.is_string()) add(j.get<std::string>(), entry.path());
            for (auto it = j.begin(); j.is_structured() && it != j.end(); ++it) {
                if (j.is_object()) add(it.key(), entry.path());
                walk(*it);
            }
        };
        walk(nlohmann::json::parse(Read(entry.path()), nullptr, true, /*ignore_comments=*/true));
    }
    const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    const std::regex escape(R"(\\u([0-9a-fA-F]{4}))");
    for (const auto& entry : fs::recursive_directory_iterator(content.parent_path() / "src")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = Read(entry.path());
        for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
            std::string s = (*m)[1];
            add(s, entry.path());
            for (std::sregex_iterator e(s.begin(), s.end(), escape); e != std::sregex_iterator(); ++e)
                used.emplace(char32_t(std::stoul((*e)[1], nullptr, 16)), entry.path().string());
        }
    }
    return used;
}

// The shipped fonts are cut down to the characters the texts use (tools/fonts/subset.py): a text
// given a character they lack would show '?', so this fails, naming it and the file it is in.
TEST(FontAtlas, EveryCharacterTheTextsUseHasAGlyphInBothFaces) {
    FontAtlas atlas(kFonts);
    const auto used = CharactersTheTextsUse();
    EXPECT_GT(used.size(), 100U);
    EXPECT_TRUE(used.contains(U'\u2605')) << "the content's \\u escapes are read";
    for (const auto& [c, where] : used)
        for (const auto face : {platform::gl::FontFace::Regular, platform::gl::FontFace::Bold})
            EXPECT_TRUE(atlas.has(face, c))
                << "U+" << std::hex << std::uppercase << std::uint32_t(c) << " in " << where
                << " has no glyph in the " << (face == platform::gl::FontFace::Bold ? "bold" : "regular")
                << " font; run tools/fonts/subset.py";
    // What the fonts were cut to: a few dozen glyphs, not thousands.
    EXPECT_LT(fs::file_size(kFonts / "DejaVuSans.ttf"), 100000U);
}

} // namespace
