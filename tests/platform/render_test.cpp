// The renderer draws known scenes at known places, on desktop OpenGL and on OpenGL ES 3.0.

#include "DesktopFixture.h"

#include <cmath>
#include <string>

namespace platform_tests {
namespace {

using platform::gl::Pixels;

// One spot to look at in the picture and the colour it should have; the text names it when the
// check fails.
struct Probe {
    const char* what;
    glm::vec3 world; // a point on the object, seen from the camera at (0, 0, -10) looking along +z
    glm::u8vec4 expected;
};

/// Where a world point lands for a pinhole camera at (0, 0, -10) looking along +z with a 60 degree
/// vertical field of view: x to the right, y up, as the player sees the road.
glm::ivec2 project(glm::vec3 p, int width, int height) {
    // Distance from the camera along its view axis. It must be positive, so p.z has to be greater
    // than -10.
    const float depth = p.z + 10;
    const float t = std::tan(glm::radians(30.0f));
    const float aspect = float(width) / float(height);
    // depth * t is half the height seen at that depth, and times the aspect ratio half the width,
    // so nx and ny run from -1 to 1 across the picture. For (2, 0, 0) at 540x960: depth 10, t
    // 0.577, aspect 0.5625, so nx is 2 / 3.248 = 0.616.
    const float nx = p.x / (depth * t * aspect);
    const float ny = p.y / (depth * t);
    // Pixel rows count from the top while y points up, hence 1 - ny. The example above lands at
    // (1.616 * 270, 480), cut to (436, 480).
    return {int((nx + 1) * 0.5f * float(width)), int((1 - ny) * 0.5f * float(height))};
}

// The camera's position and field of view are the ones project() has built in; change them
// together. The objects are emissive and the scene has no light, so the probes can expect the
// plain colours.
const char* kBoxes = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "fieldOfView": 60, "nearClip": 0.3, "farClip": 200, "clearColor": "#102030"}]},
  {"name": "Red", "transform": {"position": [-2, 0, 0]},
   "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#ff0000", "emissive": true}]},
  {"name": "Green", "transform": {"position": [2, 0, 0]},
   "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#00ff00", "emissive": true}]},
  {"name": "Blue", "transform": {"position": [0, 3, 0]},
   "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": "#0000ff", "emissive": true}]},
  {"name": "Yellow", "transform": {"position": [0, -3, 0], "scale": [2, 1, 1]},
   "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": "#ffff00", "emissive": true}]}
]})";

// Each test runs once per context: the parameter is false for desktop OpenGL and true for OpenGL
// ES. The tests open their own windows, since they differ in size.
class RenderTest : public ::testing::TestWithParam<bool> {
protected:
    // A skip raised in SetUp keeps the test body from running, so the bodies need no check of
    // their own.
    void SetUp() override { ROADBLITZ_REQUIRE_DISPLAY(); }
    [[nodiscard]] bool gles() const { return GetParam(); }
};

TEST_P(RenderTest, ColouredBoxesAppearAtTheirProjectedPlaces) {
    DesktopFixture f(540, 960, gles());
    ASSERT_TRUE(f.ok()) << f.error();
    f.loadScene(kBoxes);
    const Pixels p = f.renderFrame();

    const Probe probes[] = {
        {"red box, left of centre", {-2, 0, 0}, {255, 0, 0, 255}},
        {"green box, right of centre", {2, 0, 0}, {0, 255, 0, 255}},
        {"blue sphere, above", {0, 3, 0}, {0, 0, 255, 255}},
        {"yellow cylinder, below, stretched sideways", {0.7f, -3, 0}, {255, 255, 0, 255}},
        {"background between the boxes", {0, 0, 0}, {0x10, 0x20, 0x30, 255}},
        {"background right of the green box", {3.5f, 0, 0}, {0x10, 0x20, 0x30, 255}},
    };
    for (const Probe& probe : probes) {
        // Uses the size of the picture that came back, not the size asked for.
        const glm::ivec2 at = project(probe.world, p.width, p.height);
        const glm::u8vec4 got = p.at(at.x, at.y);
        EXPECT_LE(colorDistance(got, probe.expected), 3)
            << probe.what << " at pixel " << at.x << "," << at.y << ": got " << describe(got);
    }
}

TEST_P(RenderTest, FogHidesFarObjectsAndLeavesNearOnes) {
    DesktopFixture f(540, 960, gles());
    ASSERT_TRUE(f.ok()) << f.error();
    // The camera is at z = -10, so Near is about 10 units away, short of the fog's start at 20,
    // and Far about 100, well past its end at 60. The far clip of 500 keeps Far in the picture,
    // and both are the same red, so fog alone can tell them apart.
    f.loadScene(R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
       "components": [{"type": "Camera", "fieldOfView": 60, "farClip": 500, "clearColor": "#000000"}]},
      {"name": "Settings", "components": [{"type": "RenderSettings", "fog": true, "fogColor": "#8090a0",
                                           "fogStart": 20, "fogEnd": 60}]},
      {"name": "Near", "transform": {"position": [-1, 0, 0]},
       "components": [{"type": "MeshRenderer", "color": "#ff0000", "emissive": true}]},
      {"name": "Far", "transform": {"position": [0, 0, 90], "scale": [30, 30, 1]},
       "components": [{"type": "MeshRenderer", "color": "#ff0000", "emissive": true}]}
    ]})");
    const Pixels p = f.renderFrame();
    const glm::ivec2 near = project({-1, 0, 0}, p.width, p.height);
    EXPECT_LE(colorDistance(p.at(near.x, near.y), {255, 0, 0, 255}), 3) << describe(p.at(near.x, near.y));
    // A point on Far's front face: the centre is at z = 90 and the box is 1 deep, which gives
    // 89.5, and 8 is inside its half width of 15. Being up and to the right, it lands near (336,
    // 413), clear of the Near box left of the centre.
    const glm::ivec2 far = project({8, 8, 89.5f}, p.width, p.height);
    EXPECT_LE(colorDistance(p.at(far.x, far.y), {0x80, 0x90, 0xa0, 255}), 3) << describe(p.at(far.x, far.y));
}

TEST_P(RenderTest, LightFromAboveLightsTheTopFaceSeenFromAbove) {
    // Seen from straight above only the top face of the box shows. Were the winding or the
    // culling wrong, the inside of the bottom face would show instead, lit by ambient light only.
    DesktopFixture f(400, 400, gles());
    ASSERT_TRUE(f.ok()) << f.error();
    f.loadScene(R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 10, 0], "rotation": [90, 0, 0]},
       "components": [{"type": "Camera", "clearColor": "#000000"}]},
      {"name": "Sun", "transform": {"rotation": [90, 0, 0]},
       "components": [{"type": "Light", "color": "#ffffff", "intensity": 0.75, "ambient": "#404040"}]},
      {"name": "Box", "transform": {"scale": [4, 1, 4]},
       "components": [{"type": "MeshRenderer", "color": "#ffffff"}]}
    ]})");
    // Pins the meaning of the rotation first: 90 degrees about x must look straight down. The
    // light uses the same rotation, so it shines down too.
    ASSERT_NEAR(f.engine().find("Camera")->transform().forward().y, -1.0f, 1e-4f);
    const Pixels p = f.renderFrame();
    const glm::u8vec4 top = p.at(200, 200);
    // Ambient 0x40 is 64 / 255 = 0.25, and with the light's 0.75 a white face reaches about 1.0,
    // or 255. Ambient alone would give about 64, far below the bound.
    EXPECT_GE(int(top.r), 245) << "the top face is lit by ambient + full light: " << describe(top);
}

// Has no fixture class, so the display check stands in the body and the test is not repeated for
// OpenGL ES.
TEST(DemoScene, ShowsRoadCarsParticlesAndWidgets) {
    ROADBLITZ_REQUIRE_DISPLAY();
    DesktopFixture f(540, 960);
    ASSERT_TRUE(f.ok()) << f.error();
    f.engine().loadSceneNow("demo");
    // The particle effects need some frames to fill up before they are counted.
    for (int i = 0; i < 30; ++i)
        f.renderFrame();
    const platform::gl::RenderStats& s = f.renderer().stats();
    EXPECT_GT(s.meshes, 300u) << "road, markings, cars and scenery in view";
    EXPECT_GT(s.culled, 10u) << "what lies behind the camera and off to the sides is culled";
    EXPECT_GT(s.particles, 20u) << "explosion, smoke, exhaust and dust";
    EXPECT_GE(s.widgets, 20u) << "the HUD and the health bars";
    // More than 300 meshes in at most 12 draws is possible only if meshes of a kind share a draw;
    // one draw per mesh would exceed this at once.
    EXPECT_LE(s.drawCalls, 12u) << "one draw per mesh kind, particles and a few widget batches";
}

// Without this the TEST_P bodies would not run. The lambda gives each run a readable suffix in
// place of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Contexts, RenderTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "GLES30" : "GL33"; });

} // namespace
} // namespace platform_tests
