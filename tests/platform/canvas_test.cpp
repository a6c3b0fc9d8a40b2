// Widgets on screen: canvases scaled from the reference resolution, text, world-space health
// bars and the toast.

#include "DesktopFixture.h"

#include "platform/services/ToastOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform_tests {
namespace {

using platform::gl::Pixels;

// These three repeat the clear colour and the two button colours written in the scene text,
// #000000, #ff8000 and #00c0ff, and must change together with them.
constexpr glm::u8vec4 kBackground{0, 0, 0, 255};
constexpr glm::u8vec4 kPlayColor{255, 128, 0, 255};
constexpr glm::u8vec4 kCornerColor{0, 192, 255, 255};

// The position and field of view enter the pixel arithmetic of the health bar test, and the black
// clear colour keeps empty screen out of the bright pixel counts.
const char* kCamera = R"({"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "fieldOfView": 60, "clearColor": "#000000"}]})";

// A comma follows the camera, so the argument must hold at least one object; several are separated
// by commas.
std::string sceneWith(const std::string& objects) {
    return std::string(R"({"objects": [)") + kCamera + "," + objects + "]}";
}

// Canvas y runs downwards: anchor y 1 is the bottom edge, and a negative y offset moves a widget
// up. Sizes and offsets are in reference pixels.
const char* kButtons = R"(
  {"name": "Canvas", "components": [{"type": "Canvas", "mode": "Screen"}], "children": [
    {"name": "Play", "components": [{"type": "Button", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
      "pivot": [0.5, 0.5], "offset": [200, -300], "size": [300, 160], "color": "#ff8000"}]},
    {"name": "Corner", "components": [{"type": "Button", "anchorMin": [0, 1], "anchorMax": [0, 1],
      "pivot": [0, 1], "offset": [40, -40], "size": [200, 100], "color": "#00c0ff"}]}
  ]})";

struct WindowSize {
    int width, height;
};

class CanvasTest : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override { ROADBLITZ_REQUIRE_DISPLAY(); }
};

/// Pixels just inside and just outside a rectangle (window pixels), expected in and out colours.
void expectRect(const Pixels& p, float x0, float y0, float x1, float y1, glm::u8vec4 in, const char* what) {
    // Probing 3 pixels off each edge keeps rounding and blended edge pixels out of the comparison.
    const float m = 3;
    const glm::vec2 inside[] = {{(x0 + x1) / 2, (y0 + y1) / 2},
                                {x0 + m, y0 + m},
                                {x1 - m, y0 + m},
                                {x0 + m, y1 - m},
                                {x1 - m, y1 - m}};
    // One probe beyond the middle of each side, enough to notice a rectangle that is shifted or
    // too large.
    const glm::vec2 outside[] = {
        {x0 - m, (y0 + y1) / 2}, {x1 + m, (y0 + y1) / 2}, {(x0 + x1) / 2, y0 - m}, {(x0 + x1) / 2, y1 + m}};
    for (glm::vec2 q : inside) {
        const glm::u8vec4 got = p.at(int(q.x), int(q.y));
        EXPECT_LE(colorDistance(got, in), 2)
            << what << " inside at " << q.x << "," << q.y << ": " << describe(got);
    }
    for (glm::vec2 q : outside) {
        // A rectangle close to the window border can have probes off the image, where there is no
        // pixel to read.
        if (q.x < 0 || q.y < 0 || q.x >= float(p.width) || q.y >= float(p.height)) continue;
        const glm::u8vec4 got = p.at(int(q.x), int(q.y));
        EXPECT_LE(colorDistance(got, kBackground), 2)
            << what << " outside at " << q.x << "," << q.y << ": " << describe(got);
    }
}

TEST_P(CanvasTest, ButtonsSitAtTheirReferencePositionsScaledToTheWindow) {
    const WindowSize size = GetParam();
    DesktopFixture f(size.width, size.height);
    ASSERT_TRUE(f.ok()) << f.error();
    f.loadScene(sceneWith(kButtons));
    const Pixels p = f.renderFrame();
    ASSERT_EQ(p.width, size.width);

    // The reference canvas (1080x1920) is scaled to fit and spans the whole window.
    const float w = float(size.width), h = float(size.height);
    // Both tested sizes have the reference's 9:16 shape, so the two ratios agree: 0.5 at 540x960
    // and 1/3 at 360x640.
    const float s = std::min(w / 1080, h / 1920);
    // At 540x960 the centre is (270 + 100, 480 - 150) = (370, 330), and the button spans x 295 to
    // 445 and y 290 to 370.
    const glm::vec2 play{w / 2 + 200 * s, h / 2 - 300 * s};
    expectRect(p, play.x - 150 * s, play.y - 80 * s, play.x + 150 * s, play.y + 80 * s, kPlayColor,
               "centre-anchored button");
    // At 540x960 this is x 20 to 120 and y 870 + 20 to 940, measured up from the bottom edge.
    expectRect(p, 40 * s, h - 140 * s, 240 * s, h - 40 * s, kCornerColor, "bottom-left button");
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasTest, ::testing::Values(WindowSize{540, 960}, WindowSize{360, 640}),
                         [](const ::testing::TestParamInfo<WindowSize>& i) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so the sizes become "540x960" and "360x640".
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

/// Pixels of the region that are brighter than `level` in every channel.
int brightPixels(const Pixels& p, int x0, int y0, int x1, int y1, int level = 128) {
    // The right and bottom bounds are excluded, and the region is clipped to the image. A
    // saturated colour such as pure red does not count, since its other channels are dark.
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x) {
            const glm::u8vec4 c = p.at(x, y);
            if (c.r > level && c.g > level && c.b > level) ++n;
        }
    return n;
}

TEST(WidgetDrawing, TextIsDrawnInsideItsRectangleOnly) {
    ROADBLITZ_REQUIRE_DISPLAY();
    DesktopFixture f(540, 960);
    ASSERT_TRUE(f.ok()) << f.error();
    // At 540x960 the canvas scale is 0.5: the text's rectangle is 300x60 window pixels at (120, 450).
    f.loadScene(sceneWith(R"(
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Title", "components": [{"type": "Text", "text": "ROADBLITZ", "fontSize": 100, "bold": true,
          "color": "#ffffff", "size": [600, 120]}]}
      ]})"));
    const Pixels p = f.renderFrame();
    // The 600x120 box halves to 300x60 around the window centre (270, 480), giving x 120 to 420
    // and y 450 to 510.
    const int inside = brightPixels(p, 120, 450, 420, 510);
    // The box has 18000 pixels, so the two limits ask for more than about 8% and less than 70% of
    // them.
    EXPECT_GT(inside, 1500) << "the letters cover a good part of their box";
    EXPECT_LT(inside, 300 * 60 * 7 / 10) << "letters, not a filled box";
    // Rows above 440 and from 520 down must be empty; the ten rows next to the box on either side
    // are not counted.
    EXPECT_EQ(brightPixels(p, 0, 0, 540, 440) + brightPixels(p, 0, 520, 540, 960), 0);
}

TEST(WidgetDrawing, WorldCanvasHealthBarFacesTheCameraAboveItsObject) {
    ROADBLITZ_REQUIRE_DISPLAY();
    DesktopFixture f(540, 960);
    ASSERT_TRUE(f.ok()) << f.error();
    // A 2 x 0.4 unit bar (200x40 reference pixels at 0.01 units each) centred 2 units up, half full.
    f.loadScene(sceneWith(R"(
      {"name": "Bar", "transform": {"position": [0, 2, 0]},
       "components": [{"type": "Canvas", "mode": "World", "referenceResolution": [200, 40], "worldScale": 0.01}],
       "children": [
        {"name": "Health", "components": [{"type": "ProgressBar", "anchorMin": [0, 0], "anchorMax": [1, 1],
          "size": [0, 0], "value": 50, "fillColor": "#ff0000", "backgroundColor": "#00ff00"}]}
      ]})"));
    const Pixels p = f.renderFrame();
    // Camera at z = -10, 60 degree vertical view: a unit at distance 10 is 960 / (2 * 10 * tan 30) px.
    const float unit = 960 / (2 * 10 * std::tan(glm::radians(30.0f)));
    const int y = int(480 - 2 * unit);
    // The bar reaches one unit to each side of x = 270, so half a unit lands mid-way in each half,
    // at x 228 and 311. Red on the left also shows that the bar is not seen mirrored from behind.
    EXPECT_LE(colorDistance(p.at(int(270 - 0.5f * unit), y), {255, 0, 0, 255}), 3) << "the filled left half";
    EXPECT_LE(colorDistance(p.at(int(270 + 0.5f * unit), y), {0, 255, 0, 255}), 3) << "the empty right half";
    // The bar ends 1 unit out and its top is 2.2 units up, so probes at 1.2 and 2.4 units fall
    // just clear of it.
    EXPECT_LE(colorDistance(p.at(int(270 + 1.2f * unit), y), kBackground), 3) << "beyond the bar's end";
    EXPECT_LE(colorDistance(p.at(270, int(480 - 2.4f * unit)), kBackground), 3) << "above the bar";
}

TEST(WidgetDrawing, ToastShowsAtTheBottomAndGoesAfterItsTime) {
    ROADBLITZ_REQUIRE_DISPLAY();
    DesktopFixture f(540, 960);
    ASSERT_TRUE(f.ok()) << f.error();
    f.loadScene(sceneWith(R"({"name": "Empty"})"));
    platform::services::ToastOverlay toast;
    // The overlay is handed over by address, so it must stay alive through both renders.
    f.overlays.toast = &toast;
    toast.show("Not enough coins", 2);
    // The toast's clock is moved by hand: 0.5 s is inside its 2 seconds, and the later 1.6 s
    // brings the total to 2.1, just past the end.
    toast.advance(0.5);
    Pixels p = f.renderFrame();
    // The scene draws nothing bright itself, so the letters counted from row 720 down come from
    // the toast.
    EXPECT_GT(brightPixels(p, 0, 960 * 3 / 4, 540, 960), 100) << "white letters in the bottom quarter";
    EXPECT_EQ(brightPixels(p, 0, 0, 540, 960 * 3 / 4), 0) << "nothing above it";
    toast.advance(1.6);
    p = f.renderFrame();
    EXPECT_EQ(brightPixels(p, 0, 0, 540, 960), 0) << "gone after two seconds";
}

} // namespace
} // namespace platform_tests
