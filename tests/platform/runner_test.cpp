// The desktop frame loop: a fixed-step run writes its last frame as PNG and leaves the engine as
// it found it. The runner contract: the desktop build's table, and each runner taking the shared
// options it has a use for.

#include "DesktopFixture.h"

#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/DesktopRunner.h"
#include "platform/services/Runner.h"
#include "platform/services/ToastOverlay.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform_tests {
namespace {

/// Width and height from a PNG's header chunk.
glm::ivec2 pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A PNG starts with 8 signature bytes, then the header chunk's 4-byte length and 4-byte type,
    // so the width sits at bytes 16 to 19 and the height at 20 to 23.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // A missing or short file sets the stream's fail state and gives 0 by 0, which the size check
    // in the test then reports.
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    // PNG numbers are big-endian: a width of 300 is stored as 0, 0, 1, 44, which gives 1 * 256 +
    // 44.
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

TEST(RunnerTable, TheDesktopBuildHasTheFixedStepRunnerAndTheWindowByName) {
    using platform::services::IRunner;
    std::vector<std::string> names;
    for (const auto& entry : platform::services::runners())
        names.emplace_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"headless", "desktop"}));
    EXPECT_EQ(platform::services::findRunner("web"), nullptr) << "no page in a desktop build";

    const IRunner* headless = platform::services::findRunner("headless");
    const IRunner* desktop = platform::services::findRunner("desktop");
    ASSERT_NE(headless, nullptr);
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(platform::services::shownRunner(), desktop);
    struct Traits {
        const IRunner* runner;
        bool showsGame, canQuit, reportsToConsole;
    };
    for (const Traits& t : {Traits{headless, false, true, false}, Traits{desktop, true, true, false}}) {
        EXPECT_EQ(t.runner->showsGame(), t.showsGame);
        EXPECT_EQ(t.runner->canQuit(), t.canQuit);
        EXPECT_EQ(t.runner->reportsToConsole(), t.reportsToConsole);
    }
    EXPECT_EQ(headless->openVirtualPad(), nullptr) << "nothing to press without a window";
}

// The fixed-step runner stops at the frames asked, else where keepRunning says, and steps what
// stepOf gives when it is set.
TEST(RunnerTable, TheHeadlessRunnerTakesFramesStopAndSteps) {
    struct Case {
        const char* name;
        int frames;
        long long stopAfter; // keepRunning says stop after this frame (0: not set)
        bool replaySteps;    // steps of 1/30 s from stepOf
        long long ran;
        double seconds;
    };
    const Case cases[] = {
        {"frames alone", 3, 0, false, 3, 3.0 / 60},
        {"keepRunning alone", 0, 4, false, 4, 4.0 / 60},
        {"frames first", 2, 5, false, 2, 2.0 / 60},
        {"recorded steps", 3, 0, true, 3, 3.0 / 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine({ROADBLITZ_CONTENT_DIR});
        platform::services::RunOptions o;
        o.frames = c.frames;
        if (c.stopAfter > 0) o.keepRunning = [&c](long long frame) { return frame < c.stopAfter; };
        std::vector<long long> asked;
        if (c.replaySteps)
            o.stepOf = [&asked](long long frame) {
                asked.push_back(frame);
                return 1.0 / 30;
            };
        EXPECT_EQ(platform::headless::headlessRunner().run(engine, o), 0);
        EXPECT_EQ(engine.clock().frameCount, c.ran);
        EXPECT_NEAR(engine.clock().realTime, c.seconds, 1e-9);
        if (c.replaySteps) {
            EXPECT_EQ(asked, (std::vector<long long>{1, 2, 3}));
        }
    }
}

// The window's runner through the contract: the size, the frames, the screenshot and the steps
// of the shared options reach the window.
TEST(RunnerTable, TheDesktopRunnerTakesTheSharedOptions) {
    ROADBLITZ_REQUIRE_DISPLAY();
    engine::Engine engine({ROADBLITZ_CONTENT_DIR});
    engine.loadSceneText(R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}
    ]})");
    const auto file =
        std::filesystem::temp_directory_path() / ("roadblitz-runner-" + std::to_string(getpid()) + ".png");
    platform::services::RunOptions o;
    o.width = 240;
    o.height = 320;
    o.frames = 4;
    o.screenshotFile = file.string();
    o.stepOf = [](long long) { return 1.0 / 20; };
    EXPECT_EQ(platform::sdl::desktopRunner().run(engine, o), 0);
    EXPECT_EQ(engine.clock().frameCount, 4);
    EXPECT_NEAR(engine.clock().realTime, 4.0 / 20, 1e-9) << "the steps given, not 1/60 s";
    EXPECT_EQ(pngSize(file), glm::ivec2(240, 320));
    std::filesystem::remove(file);
}

} // namespace
} // namespace platform_tests
