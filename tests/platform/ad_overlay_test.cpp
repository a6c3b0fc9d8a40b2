// The simulated advertising service's overlay as the desktop renderer draws it: the banner strip at
// the bottom centre over the game, the full-screen placement covering everything, and the game
// again once the placement has ended. Each picture is also written to the build folder for review.

#include "DesktopFixture.h"

#include "platform/services/SimulatedAdService.h"

#include "engine/Time.h"

#include <string>

namespace platform_tests {
namespace {

using platform::services::SimulatedAdMode;
using platform::services::SimulatedAdOptions;
using platform::services::SimulatedAdService;

// The game underneath: one plain red panel over the whole screen.
const char* kGame = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "clearColor": "#000000"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Game", "components": [{"type": "Panel", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0],
                                     "color": "#ff0000"}]}]}
]})";

const glm::u8vec4 kRed{255, 0, 0, 255};

/// Runs frames without drawing them (software rendering is slow).
void runUndrawn(DesktopFixture& f, int frames) {
    auto hook = std::move(f.engine().renderHook);
    f.engine().renderHook = nullptr;
    for (int i = 0; i < frames; ++i)
        f.engine().frame(1.0 / 60);
    f.engine().renderHook = std::move(hook);
}

void save(const platform::gl::Pixels& p, const std::string& name) {
    platform::gl::writePng(p, std::string(ROADBLITZ_BINARY_DIR) + "/" + name + ".png");
}

TEST(AdOverlay, BannerAndFullScreenPlacementsDrawOverTheGame) {
    ROADBLITZ_REQUIRE_DISPLAY();
    DesktopFixture f(540, 960);
    ASSERT_TRUE(f.ok()) << f.error();
    f.loadScene(kGame);
    auto service = std::make_shared<SimulatedAdService>(SimulatedAdOptions::forMode(SimulatedAdMode::Ready),
                                                        &f.engine());
    service->initialize("1234567", false);
    runUndrawn(f, 20);

    service->setBannerPosition("bottom center");
    service->showBanner("roadblitzBanner1");
    platform::gl::Pixels p = f.renderFrame();
    save(p, "ad_overlay_banner");
    const glm::u8vec4 strip = p.at(270, 960 - 20);
    EXPECT_GT(colorDistance(strip, kRed), 100) << "bottom centre shows the banner: " << describe(strip);
    EXPECT_LT(colorDistance(p.at(10, 960 - 20), kRed), 8) << "the corners stay the game's";
    EXPECT_LT(colorDistance(p.at(270, 480), kRed), 8) << "the banner is only a strip";

    engine::Time::setTimeScale(0);
    service->show("rewardedVideo");
    runUndrawn(f, 59);
    p = f.renderFrame();
    save(p, "ad_overlay_rewarded");
    for (glm::ivec2 at : {glm::ivec2{20, 300}, glm::ivec2{270, 700}, glm::ivec2{520, 940}}) {
        const glm::u8vec4 c = p.at(at.x, at.y);
        EXPECT_LT(int(c.r) + int(c.g) + int(c.b), 120)
            << "the placement covers the screen at " << at.x << "," << at.y << ": " << describe(c);
    }
    // The close button in the top-right corner is light.
    const glm::u8vec4 close = p.at(540 - 20 - 70, 30 + 10);
    EXPECT_GT(int(close.r) + int(close.g) + int(close.b), 500) << describe(close);

    runUndrawn(f, 8 * 60);
    p = f.renderFrame();
    EXPECT_FALSE(service->fullScreenAd());
    EXPECT_LT(colorDistance(p.at(270, 480), kRed), 8) << "the game shows again";
}

} // namespace
} // namespace platform_tests
