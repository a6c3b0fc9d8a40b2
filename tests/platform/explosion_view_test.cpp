// What an explosion on the road leaves of the player's view: an enemy destroyed on the car (rammed,
// or shot at point-blank range) goes up where the car is, and its smoke must not hide the car or
// the lane ahead for long, or the player drives blind into what comes next.
//
// Measured on the shipped content with the renderer's own collection of the frame (its particles,
// camera and projection) at 540x960: each particle is the renderer's sprite (full opacity to 55%
// of its radius, fading out at the rim), and a point counts as hidden where the sprites in front
// of it stack up to kHiddenOpacity. The car is sampled over its screen box; the lane ahead on the
// road surface of the car's lane, from just ahead of its nose to kLaneAhead units.
//
// An enemy shot down ahead of the car goes up between the car and what comes after it: the smoke
// must stay low and thin enough over the lanes ahead that a barrier behind it stays recognisable,
// measured as the road-view test measures a barrier (its mesh boxes on the 540x960 screen), here
// the share of its pixels seen through the smoke (opacity under kHiddenOpacity).

#include "LevelSceneFixture.h"

#include "platform/gl/SceneRenderer.h"

#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"
#include "Structure/Globals.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/ExplosionController.h"

#include "engine/Render.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace platform_tests {
namespace {

using Structure::ServiceLayer::LandGame::Environment::Controllers::ExplosionController;

constexpr glm::ivec2 kScreen{540, 960};
constexpr float kHiddenOpacity = 0.5f;
constexpr float kLaneAhead = 160;
constexpr double kStep = 1.0 / 60;
// How long the car, and the lane ahead of it, may stay half hidden behind the smoke.
constexpr double kCarHiddenSeconds = 0.25;
constexpr double kLaneHiddenSeconds = 0.35;
constexpr double kPausedCarHiddenSeconds = 0.8;
constexpr double kPausedLaneHiddenSeconds = 0.8;
// The share of a barrier's pixels that must show through the smoke of a blast in front of it, at
// every frame while the barrier is still kDecideSeconds or more ahead of the car.
constexpr float kBarrierSeenShare = 0.6f;
constexpr double kDecideSeconds = 0.5;

struct Sample {
    glm::vec2 pixel;
    float depth; // distance from the eye
};

struct Projector {
    const platform::gl::SceneFrame& frame;
    [[nodiscard]] bool project(const glm::vec3& world, glm::vec2& pixel) const {
        const glm::vec4 clip = frame.viewProjection * glm::vec4(world, 1);
        if (clip.w <= 0.01f) return false;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        pixel = {(ndc.x + 1) * 0.5f * float(kScreen.x), (1 - ndc.y) * 0.5f * float(kScreen.y)};
        return true;
    }
    [[nodiscard]] Sample sample(const glm::vec3& world) const {
        Sample s{{-1, -1}, glm::distance(world, frame.cameraPosition)};
        if (!project(world, s.pixel)) s.pixel = {-1, -1};
        return s;
    }
};

/// The smoke's opacity over a point: the sprites nearer to the eye than the point, stacked.
float opacityAt(const platform::gl::SceneFrame& frame, const Projector& to, const Sample& s) {
    float through = 1;
    for (const platform::gl::ParticleInstance& p : frame.particles) {
        const glm::vec3 centre(p.positionSize);
        if (glm::distance(centre, frame.cameraPosition) >= s.depth) continue;
        glm::vec2 middle, rim;
        if (!to.project(centre, middle) ||
            !to.project(centre + frame.cameraUp * (0.5f * p.positionSize.w), rim))
            continue;
        const float radius = glm::distance(middle, rim);
        if (radius <= 0) continue;
        const float r = glm::distance(middle, s.pixel) / radius;
        if (r >= 1) continue;
        const float t = std::clamp((r - 0.55f) / 0.45f, 0.0f, 1.0f);
        const float alpha = p.color.a * (1 - t * t * (3 - 2 * t));
        through *= 1 - std::clamp(alpha, 0.0f, 1.0f);
    }
    return 1 - through;
}

float hiddenShare(const platform::gl::SceneFrame& frame, const std::vector<Sample>& samples) {
    const Projector to{frame};
    int hidden = 0, seen = 0;
    for (const Sample& s : samples) {
        if (s.pixel.x < 0 || s.pixel.y < 0 || s.pixel.x >= float(kScreen.x) || s.pixel.y >= float(kScreen.y))
            continue;
        ++seen;
        if (opacityAt(frame, to, s) >= kHiddenOpacity) ++hidden;
    }
    return seen > 0 ? float(hidden) / float(seen) : 0.0f;
}

class ExplosionView : public controller_test::LevelSceneFixture {
protected:
    /// Points over the car's screen box and along the road surface of its lane ahead.
    void samples(const platform::gl::SceneFrame& frame, engine::GameObject& car, std::vector<Sample>& onCar,
                 std::vector<Sample>& ahead) {
        const Projector to{frame};
        onCar.clear();
        ahead.clear();
        glm::vec3 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
        for (engine::MeshRenderer* m : car.getComponentsInChildren<engine::MeshRenderer>()) {
            const glm::mat4 box = m->transform().localToWorld() * glm::translate(glm::mat4(1), m->center) *
                                  glm::scale(glm::mat4(1), m->size);
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 c(
                    box * glm::vec4(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f, 1));
                lo = glm::min(lo, c);
                hi = glm::max(hi, c);
            }
        }
        // The car's body as the eye meets it: its top and its back, on a grid.
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 8; ++j) {
                const float u = float(i) / 8, v = float(j) / 8;
                onCar.push_back(to.sample({glm::mix(lo.x, hi.x, u), hi.y, glm::mix(lo.z, hi.z, v)}));
                onCar.push_back(to.sample({glm::mix(lo.x, hi.x, u), glm::mix(lo.y, hi.y, v), lo.z}));
            }
        const float x = car.transform().position().x;
        for (float dz = 4; dz <= kLaneAhead; dz += 4)
            for (float dx : {-1.5f, 0.0f, 1.5f})
                ahead.push_back(to.sample({x + dx, 0, hi.z + dz}));
    }
};

// Driving at its regular speed the car leaves the blast behind at once, but the smoke hangs over
// the lane it drives into; with the run paused (the car wrecked by the same enemy) it hangs over the
// car itself while the wreck panel comes in.
TEST_F(ExplosionView, AnEnemyDestroyedOnTheCarLeavesTheCarAndTheLaneAheadInView) {
    auto& car = Cruise();
    engine::GameObject& body = *car.GetGameObject();
    ASSERT_FALSE(ExplosionController::explosionList().empty());
    std::ostringstream table;
    table << "smoke over the car, hidden = opacity >= " << kHiddenOpacity << " at 540x960\n";
    platform::gl::SceneFrame frame;
    std::vector<Sample> onCar, ahead;
    for (const bool paused : {false, true}) {
        engine::Time::setTimeScale(paused ? 0 : 1);
        table << (paused ? "the run paused:\n"
                         : "driving at " + std::to_string(int(car.CurrentSpeed())) + " u/s:\n");
        for (const engine::Ref<engine::GameObject>& kind : ExplosionController::explosionList()) {
            engine::GameObject* source = kind.get();
            ASSERT_NE(source, nullptr);
            // As an enemy goes up where the car is: at the enemy's place, the template's height.
            const glm::vec3 p = body.transform().position();
            engine::GameObject& blast = engine_->instantiate(
                *source, {p.x, source->transform().position().y, p.z}, body.transform().rotation());
            double carHidden = 0, laneHidden = 0;
            for (double t = 0; t < 2.5; t += kStep) {
                Frames(1);
                platform::gl::collectScene(*engine_, kScreen, frame);
                samples(frame, body, onCar, ahead);
                if (hiddenShare(frame, onCar) >= 0.5f) carHidden += kStep;
                if (hiddenShare(frame, ahead) >= 0.5f) laneHidden += kStep;
            }
            engine_->destroy(&blast); // the smoke is gone by now; the next one starts afresh
            Frames(1);
            table << "  " << source->name() << ": car half hidden " << carHidden
                  << " s, lane ahead half hidden " << laneHidden << " s\n";
            EXPECT_LE(carHidden, paused ? kPausedCarHiddenSeconds : kCarHiddenSeconds) << source->name();
            EXPECT_LE(laneHidden, paused ? kPausedLaneHiddenSeconds : kLaneHiddenSeconds) << source->name();
        }
    }
    engine::Time::setTimeScale(1);
    std::cout << table.str();
}

/// The smoke's opacity over each pixel sample of a frame, with the sprites projected once.
struct SmokeOver {
    struct Sprite {
        glm::vec2 middle;
        float radius, alpha, depth;
    };
    std::vector<Sprite> sprites;

    /// The sprites of one blast as the frame draws them (its particles, as collectScene takes
    /// them), so that what else the road burns or blows meanwhile does not count.
    SmokeOver(const platform::gl::SceneFrame& frame, engine::GameObject& blast) {
        const Projector to{frame};
        for (const engine::ParticleSystem* system : blast.getComponentsInChildren<engine::ParticleSystem>())
            for (const engine::Particle& p : system->particles()) {
                glm::vec2 middle, rim;
                if (!to.project(p.position, middle) ||
                    !to.project(p.position + frame.cameraUp * (0.5f * p.size), rim))
                    continue;
                const float radius = glm::distance(middle, rim);
                if (radius > 0)
                    sprites.push_back(
                        {middle, radius, p.color.a, glm::distance(p.position, frame.cameraPosition)});
            }
    }
    [[nodiscard]] float opacity(glm::vec2 pixel, float depth) const {
        float through = 1;
        for (const Sprite& sp : sprites) {
            if (sp.depth >= depth) continue;
            const float r = glm::distance(sp.middle, pixel) / sp.radius;
            if (r >= 1) continue;
            const float t = std::clamp((r - 0.55f) / 0.45f, 0.0f, 1.0f);
            through *= 1 - std::clamp(sp.alpha * (1 - t * t * (3 - 2 * t)), 0.0f, 1.0f);
        }
        return 1 - through;
    }
};

float crossOf(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// The pixels a barrier's mesh boxes cover on the screen (each box's projected hull), each with
/// the distance of its box from the eye.
std::vector<Sample> barrierPixels(const platform::gl::SceneFrame& frame, engine::GameObject& barrier,
                                  const glm::vec3& at) {
    const Projector to{frame};
    const glm::mat4 rootToWorld =
        glm::translate(glm::mat4(1), at) * glm::inverse(barrier.transform().localToWorld());
    std::vector<std::uint8_t> covered(std::size_t(kScreen.x) * std::size_t(kScreen.y), 0);
    std::vector<Sample> out;
    for (engine::MeshRenderer* m : barrier.getComponentsInChildren<engine::MeshRenderer>()) {
        const glm::mat4 box = rootToWorld * m->transform().localToWorld() *
                              glm::translate(glm::mat4(1), m->center) *
                              glm::scale(glm::mat4(1), glm::max(m->size, glm::vec3(1e-3f)));
        std::vector<glm::vec2> p;
        bool behind = false;
        for (int i = 0; i < 8; ++i) {
            glm::vec2 px;
            if (!to.project(glm::vec3(box * glm::vec4(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f,
                                                      i & 4 ? 0.5f : -0.5f, 1)),
                            px))
                behind = true;
            p.push_back(px);
        }
        if (behind) continue;
        std::sort(p.begin(), p.end(),
                  [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        std::vector<glm::vec2> hull(2 * p.size());
        std::size_t k = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            while (k >= 2 && crossOf(hull[k - 2], hull[k - 1], p[i]) <= 0)
                --k;
            hull[k++] = p[i];
        }
        for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
            while (k >= t && crossOf(hull[k - 2], hull[k - 1], p[i - 1]) <= 0)
                --k;
            hull[k++] = p[i - 1];
        }
        hull.resize(k > 1 ? k - 1 : k);
        if (hull.size() < 3) continue;
        glm::vec2 lo = hull[0], hi = hull[0];
        for (glm::vec2 v : hull) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        const float depth = glm::distance(glm::vec3(box * glm::vec4(0, 0, 0, 1)), frame.cameraPosition);
        for (int y = std::max(0, int(lo.y)); y <= std::min(kScreen.y - 1, int(hi.y)); ++y)
            for (int x = std::max(0, int(lo.x)); x <= std::min(kScreen.x - 1, int(hi.x)); ++x) {
                const glm::vec2 c(float(x) + 0.5f, float(y) + 0.5f);
                bool inside = true;
                for (std::size_t i = 0; i < hull.size() && inside; ++i)
                    inside = crossOf(hull[i], hull[(i + 1) % hull.size()], c) >= 0;
                std::uint8_t& cell = covered[std::size_t(y) * std::size_t(kScreen.x) + std::size_t(x)];
                if (inside && cell == 0) {
                    cell = 1;
                    out.push_back({c, depth});
                }
            }
    }
    return out;
}

// The car's guns bring an enemy down ahead, on the car's lane, while a barrier stands further on
// (1.0 to 1.7 s ahead at the car's speed, when the player decides which way to go). Through the
// whole blast, until the barrier is kDecideSeconds ahead, most of the barrier shows through.
TEST_F(ExplosionView, ABarrierBehindAnEnemyDestroyedAheadStaysRecognisable) {
    auto& car = Cruise();
    engine::GameObject& body = *car.GetGameObject();
    ASSERT_FALSE(ExplosionController::explosionList().empty());
    const float speed = car.CurrentSpeed();
    std::vector<engine::GameObject*> barriers =
        engine_->resources().loadAll(Structure::Globals::LandGameBarriersUrl());
    ASSERT_FALSE(barriers.empty());
    std::ostringstream table;
    table << "the least share of a barrier seen through the smoke (opacity < " << kHiddenOpacity
          << ") at 540x960, driving at " << speed << " u/s\n";
    platform::gl::SceneFrame frame;
    float worst = 1;
    for (const engine::Ref<engine::GameObject>& kind : ExplosionController::explosionList()) {
        engine::GameObject* source = kind.get();
        ASSERT_NE(source, nullptr);
        for (const double barrierSeconds : {1.0, 1.7})
            for (const float blastShare : {0.3f, 0.6f, 0.85f}) {
                for (engine::GameObject* barrier : barriers) {
                    const glm::vec3 p = body.transform().position();
                    const float barrierZ = p.z + speed * float(barrierSeconds);
                    const glm::vec3 barrierAt{p.x, barrier->transform().position().y, barrierZ};
                    engine::GameObject& blast = engine_->instantiate(
                        *source, {p.x, source->transform().position().y, p.z + (barrierZ - p.z) * blastShare},
                        body.transform().rotation());
                    float least = 1;
                    for (int step = 0;
                         step < 120 && (barrierZ - body.transform().position().z) / speed >= kDecideSeconds;
                         ++step) {
                        Frames(1);
                        platform::gl::collectScene(*engine_, kScreen, frame);
                        const SmokeOver smoke(frame, blast);
                        const std::vector<Sample> pixels = barrierPixels(frame, *barrier, barrierAt);
                        if (pixels.empty()) continue;
                        int seen = 0;
                        for (const Sample& px : pixels)
                            if (smoke.opacity(px.pixel, px.depth) < kHiddenOpacity) ++seen;
                        least = std::min(least, float(seen) / float(pixels.size()));
                    }
                    engine_->destroy(&blast);
                    Frames(1);
                    worst = std::min(worst, least);
                    table << "  " << source->name() << ", barrier " << barrier->name() << " "
                          << barrierSeconds << " s ahead, blast " << blastShare << " of the way: " << least
                          << "\n";
                    EXPECT_GE(least, kBarrierSeenShare)
                        << source->name() << " in front of " << barrier->name() << " " << barrierSeconds
                        << " s ahead";
                }
            }
    }
    table << "least of all: " << worst << "\n";
    std::cout << table.str();
}

} // namespace
} // namespace platform_tests
