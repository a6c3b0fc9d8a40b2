// The font files the window's text is drawn with: a cut-off or foreign file is refused with its
// name, before the TrueType reader follows offsets past the end of the data.
#include "EngineFixture.h"

#include "platform/desktop/FontAtlas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::desktop::FontAtlas;
using testing::HasSubstr;

const fs::path kFonts = fs::path(ROADBLITZ_CONTENT_DIR) / "fonts";

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(FontAtlas, ABrokenFontFileIsRefusedWithItsName) {
    const std::string bold = Read(kFonts / "DejaVuSans-Bold.ttf");
    ASSERT_GT(bold.size(), 300000U);
    const struct {
        std::string bytes;
        const char* says;
    } cases[] = {
        {bold.substr(0, 6), "shorter than a font header"},
        {bold.substr(0, 100), "table entries do not fit its 100 bytes"},
        {bold.substr(0, 5000), "lies beyond its 5000 bytes"},
        {bold.substr(0, 300000), "its table 'glyf' lies beyond its 300000 bytes"},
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

} // namespace
