// The lane dashes around the car are drawn wherever the car is along the road: the shipped road
// rendered by the real renderer with the authored camera, at every place along one leap of the
// scenery (the road repeats every 1500 units), far down the road as at the end of a long level.
//
// Each dash is a thin box seen almost edge-on from far behind; the depth the rasteriser gives it
// drifts a little along its length. A centimetre above the asphalt was not enough: the near part of
// the dashes around the car sank into the road for a moment at some places (near the end of level
// 1 on one seeded run), and on a road built of shorter pieces at others along this very sweep.

#include "DesktopFixture.h"

#include "platform/gl/SceneRenderer.h"

#include "engine/Render.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform_tests {
namespace {

constexpr int kWidth = 540, kHeight = 960;
// Where the road leaps to, as far down the road as the end of level 1.
constexpr float kRoadAt = 46542.3f;
constexpr float kLeap = 1500;
constexpr float kStride = 5;
// The car rides this far ahead of the camera; the dashes from a little behind it to well ahead.
constexpr float kNearest = 50, kFarthest = 110;

int luminance(glm::u8vec4 c) {
    return (int(c.r) * 3 + int(c.g) * 6 + int(c.b)) / 10;
}

/// The brightest pixel around a point (the dashes are a few pixels wide).
int brightestAround(const platform::gl::Pixels& p, glm::ivec2 at) {
    int best = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int x = std::clamp(at.x + dx, 0, p.width - 1), y = std::clamp(at.y + dy, 0, p.height - 1);
            best = std::max(best, luminance(p.at(x, y)));
        }
    return best;
}

TEST(RoadMarkings, TheDashesAroundTheCarAreDrawnAtEveryPlaceAlongALeap) {
    ROADBLITZ_REQUIRE_DISPLAY();
    DesktopFixture f(kWidth, kHeight);
    ASSERT_TRUE(f.ok()) << f.error();
    engine::Engine& e = f.engine();

    // The authored camera's offset behind the car, tilt, lens and haze.
    engine::GameObject* authored = e.resources().load("LandGame/level/Camera");
    ASSERT_NE(authored, nullptr);
    const auto* lens = authored->getComponent<engine::Camera>();
    const auto* haze = authored->getComponent<engine::RenderSettings>();
    ASSERT_TRUE(lens != nullptr && haze != nullptr);
    const glm::vec3 eye = authored->transform().position();
    f.loadScene(fmt::format(
        R"({{"objects": [
      {{"name": "Light", "transform": {{"rotation": [50, -30, 0]}}, "components": [{{"type": "Light"}}]}},
      {{"name": "Scenery", "transform": {{"position": [0, 0, {}]}},
        "children": [{{"template": "LandGame/level/Road", "name": "Road"}}]}},
      {{"name": "Camera", "tag": "MainCamera",
        "components": [{{"type": "Camera", "fieldOfView": {}, "nearClip": {}, "farClip": {}}},
                       {{"type": "RenderSettings", "fog": {}, "fogStart": {}, "fogEnd": {}}}]}}]}})",
        kRoadAt, lens->fieldOfView, lens->nearClip, lens->farClip, haze->fog, haze->fogStart, haze->fogEnd));
    engine::GameObject* camera = e.find("Camera");
    engine::GameObject* road = e.find("Road");
    ASSERT_TRUE(camera != nullptr && road != nullptr);
    camera->transform().setRotation(authored->transform().rotation());

    std::vector<glm::vec3> dashes;
    for (engine::MeshRenderer* m : road->getComponentsInChildren<engine::MeshRenderer>())
        if (m->size.z == 6 && m->size.x < 0.5f)
            dashes.push_back(glm::vec3(m->transform().localToWorld() * glm::vec4(m->center, 1)) +
                             glm::vec3(0, m->size.y / 2, 0));
    ASSERT_GT(dashes.size(), 300u);

    int looked = 0;
    std::vector<std::string> missing;
    // Every 5 units along the leap, the car on each of the five lanes in turn.
    for (int step = 0; step * kStride < kLeap; ++step) {
        const float carX = 8.0f - 4.0f * float(step % 5);
        const float z = kRoadAt + float(step) * kStride + eye.z;
        camera->transform().setPosition({carX, eye.y, z});
        const platform::gl::Pixels p = f.renderFrame();
        const glm::mat4 vp = platform::gl::projectionMatrix(*lens, {p.width, p.height}) *
                             platform::gl::viewMatrix(camera->transform());
        const int asphalt = luminance(p.at(p.width / 2, p.height * 3 / 4));
        for (const glm::vec3& d : dashes) {
            if (d.z - z < kNearest || d.z - z > kFarthest) continue;
            const glm::vec4 clip = vp * glm::vec4(d, 1);
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            const glm::ivec2 at{int((ndc.x + 1) * 0.5f * float(p.width)),
                                int((1 - ndc.y) * 0.5f * float(p.height))};
            if (at.x < 3 || at.y < 3 || at.x >= p.width - 3 || at.y >= p.height - 3) continue;
            ++looked;
            if (brightestAround(p, at) < asphalt + 80 && missing.size() < 12)
                missing.push_back(
                    fmt::format("{} ahead of the road's start, lane x {}: the dash at x {}, {:.0f} ahead",
                                float(step) * 5.0f, carX, d.x, d.z - z));
        }
    }
    EXPECT_GT(looked, 1000);
    EXPECT_TRUE(missing.empty()) << "dashes not drawn:\n  " << fmt::format("{}", fmt::join(missing, "\n  "));
}

} // namespace
} // namespace platform_tests
