// The desktop frame loop: a fixed-step run writes its last frame as PNG and leaves the engine as
// it found it.

#include "DesktopFixture.h"

#include "platform/sdl/DesktopRunner.h"
#include "platform/services/ToastOverlay.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace platform_tests {
namespace {

/// Width and height from a PNG's header chunk.
glm::ivec2 pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    auto be = [&](int at) {
        return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 | header[at + 3];
    };
    return {be(16), be(20)};
}

TEST(DesktopRunner, FixedStepRunWritesTheLastFrameAndRestoresTheEngine) {
    ROADBLITZ_REQUIRE_DISPLAY();
    engine::Engine engine({ROADBLITZ_CONTENT_DIR});
    engine.loadSceneText(R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Box", "transform": {"position": [0, 0, 5]}, "components": [{"type": "MeshRenderer"}]}
    ]})");
    const auto toastBefore = engine.services().toast;
    const auto file =
        std::filesystem::temp_directory_path() / ("roadblitz-shot-" + std::to_string(getpid()) + ".png");

    platform::sdl::DesktopOptions o;
    o.width = 300;
    o.height = 500;
    o.frames = 5;
    o.screenshotFile = file.string();
    o.showFps = true;
    EXPECT_EQ(platform::sdl::runDesktop(engine, o), 0);

    EXPECT_EQ(pngSize(file), glm::ivec2(300, 500));
    EXPECT_EQ(engine.clock().frameCount, 5);
    EXPECT_NEAR(engine.clock().realTime, 5.0 / 60, 1e-9) << "fixed 1/60 s steps";
    EXPECT_FALSE(engine.renderHook) << "no hook into a closed window";
    EXPECT_EQ(engine.services().toast, toastBefore);
    std::filesystem::remove(file);
}

/// Ends the run from inside, as the game's Exit button does, once so many frames ran.
class QuitAt : public engine::Component {
public:
    long long frame = 0;
    void onUpdate() override {
        if (engine().clock().frameCount >= frame) services().quitRequested = true;
    }
};

// --frames 0 runs until the window closes (here the game quits it) and the screenshot is of the
// frame drawn then, not of frame 1 or 120.
TEST(DesktopRunner, AScreenshotOfARunWithoutAFrameLimitIsOfItsLastFrame) {
    ROADBLITZ_REQUIRE_DISPLAY();
    engine::Engine engine({ROADBLITZ_CONTENT_DIR});
    engine.loadSceneText(R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}
    ]})");
    engine.createObject("Quit").addComponent<QuitAt>().frame = 150;
    const auto file =
        std::filesystem::temp_directory_path() / ("roadblitz-last-" + std::to_string(getpid()) + ".png");
    platform::sdl::DesktopOptions o;
    o.width = 200;
    o.height = 300;
    o.frames = 0;
    o.screenshotFile = file.string();
    EXPECT_EQ(platform::sdl::runDesktop(engine, o), 0);
    EXPECT_EQ(engine.clock().frameCount, 150);
    EXPECT_EQ(pngSize(file), glm::ivec2(200, 300));
    std::filesystem::remove(file);
}

TEST(DesktopRunner, AnUnwritableScreenshotFails) {
    ROADBLITZ_REQUIRE_DISPLAY();
    engine::Engine engine({ROADBLITZ_CONTENT_DIR});
    platform::sdl::DesktopOptions o;
    o.width = 200;
    o.height = 200;
    o.frames = 1;
    o.screenshotFile = "/nonexistent-folder/shot.png";
    EXPECT_EQ(platform::sdl::runDesktop(engine, o), 1);
}

} // namespace
} // namespace platform_tests
