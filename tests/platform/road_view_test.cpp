// What the player sees of the road, measured on the shipped content with the renderer's own view
// and projection: how early every obstacle can be read before the car reaches it, and that the car
// stays on screen, about three quarters down, whatever the steering does.
//
// An obstacle counts as readable once it covers kReadablePixels pixels of a 540x960 screen while
// the haze over it is at most kMaxFog (its colour still stands apart from the road's). Meshes are
// taken as their boxes; the camera as it rides behind the car on a straight road.

#include "LevelSceneFixture.h"

#include "platform/gl/SceneRenderer.h"

#include "Structure/CoreLayer/Generators/GiftGenerator.h"
#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"
#include "Structure/CoreLayer/Models/EnemyModel.h"
#include "Structure/CoreLayer/Models/FightingEnemyModel.h"
#include "Structure/CoreLayer/Models/PlayerModel.h"
#include "Structure/Globals.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/LanesController.h"

#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Time.h"
#include "engine/Widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace platform_tests {
namespace {

using Structure::Globals;

constexpr int kReadablePixels = 100;
constexpr float kMaxFog = 0.5f;
constexpr float kReadableSeconds = 1.5f;
constexpr glm::ivec2 kPortrait{540, 960};

struct Box {
    glm::mat4 toWorld; // unit cube corners (-0.5..0.5) to world
};

/// The mesh boxes of an object tree, in the tree's own frame with the root at `at`.
std::vector<Box> meshBoxes(engine::GameObject& root, const glm::vec3& at) {
    const glm::mat4 rootToWorld =
        glm::translate(glm::mat4(1), at) * glm::inverse(root.transform().localToWorld());
    std::vector<Box> out;
    for (engine::MeshRenderer* m : root.getComponentsInChildren<engine::MeshRenderer>()) {
        const glm::mat4 local = glm::translate(glm::mat4(1), m->center) *
                                glm::scale(glm::mat4(1), glm::max(m->size, glm::vec3(1e-3f)));
        out.push_back({rootToWorld * m->transform().localToWorld() * local});
    }
    return out;
}

struct Extent {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
};

Extent extentOf(const std::vector<Box>& boxes) {
    Extent e;
    for (const Box& b : boxes)
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 c(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
            const glm::vec3 w = glm::vec3(b.toWorld * glm::vec4(c, 1));
            e.min = glm::min(e.min, w);
            e.max = glm::max(e.max, w);
        }
    return e;
}

/// The authored camera as it rides behind a car standing at `car`: the offsets its controller
/// measures against the car's start, its own rotation, lens and haze.
struct RoadCamera {
    glm::mat4 viewProjection{1};
    glm::vec3 eye{0};
    float fogStart = 0, fogEnd = 0, farClip = 0;
    bool fog = false;
};

RoadCamera behind(engine::Engine& e, const glm::vec3& car, glm::ivec2 screen) {
    engine::GameObject* authored = e.resources().load("LandGame/level/Camera");
    engine::GameObject* carTemplate = e.resources().load(Globals::LandgamePlayersUrl() + "1");
    const glm::vec3 camAt = authored->transform().position();
    const glm::vec3 carAt = carTemplate->transform().position();
    const float zDistance = glm::distance(camAt, carAt);
    const float yDistance = camAt.y - carAt.y;

    engine::GameObject* eye = e.find("Eye");
    if (eye == nullptr) eye = &e.createObject("Eye");
    eye->transform().setPositionAndRotation({car.x, car.y + yDistance, car.z - zDistance},
                                            authored->transform().rotation());
    const auto* lens = authored->getComponent<engine::Camera>();
    RoadCamera out;
    out.viewProjection =
        platform::gl::projectionMatrix(*lens, screen) * platform::gl::viewMatrix(eye->transform());
    out.eye = eye->transform().position();
    out.farClip = lens->farClip;
    if (const auto* haze = authored->getComponent<engine::RenderSettings>()) {
        out.fog = haze->fog;
        out.fogStart = haze->fogStart;
        out.fogEnd = haze->fogEnd;
    }
    return out;
}

float cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

std::vector<glm::vec2> convexHull(std::vector<glm::vec2> p) {
    std::sort(p.begin(), p.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<glm::vec2> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    h.resize(k > 1 ? k - 1 : k);
    return h;
}

/// Pixels of the screen covered by the boxes where the haze leaves them readable.
int readablePixels(const RoadCamera& cam, const std::vector<Box>& boxes, glm::ivec2 screen) {
    std::vector<std::uint8_t> covered(std::size_t(screen.x) * std::size_t(screen.y), 0);
    int count = 0;
    for (const Box& b : boxes) {
        const glm::vec3 middle = glm::vec3(b.toWorld * glm::vec4(0, 0, 0, 1));
        const float distance = glm::distance(middle, cam.eye);
        if (distance > cam.farClip) continue;
        if (cam.fog && (distance - cam.fogStart) / std::max(cam.fogEnd - cam.fogStart, 1e-3f) > kMaxFog)
            continue;
        std::vector<glm::vec2> corners;
        bool behind = false;
        for (int i = 0; i < 8; ++i) {
            const glm::vec4 c(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f, 1);
            const glm::vec4 clip = cam.viewProjection * (b.toWorld * c);
            if (clip.w <= 0.01f) behind = true;
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            corners.push_back({(ndc.x + 1) * 0.5f * float(screen.x), (1 - ndc.y) * 0.5f * float(screen.y)});
        }
        if (behind) continue;
        const std::vector<glm::vec2> hull = convexHull(corners);
        if (hull.size() < 3) continue;
        glm::vec2 lo = hull[0], hi = hull[0];
        for (glm::vec2 v : hull) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        const int x0 = std::max(0, int(std::floor(lo.x))), x1 = std::min(screen.x - 1, int(std::ceil(hi.x)));
        const int y0 = std::max(0, int(std::floor(lo.y))), y1 = std::min(screen.y - 1, int(std::ceil(hi.y)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
                bool inside = true;
                for (std::size_t i = 0; i < hull.size() && inside; ++i)
                    inside = cross(hull[i], hull[(i + 1) % hull.size()], p) >= 0;
                std::uint8_t& cell = covered[std::size_t(y) * std::size_t(screen.x) + std::size_t(x)];
                if (inside && cell == 0) {
                    cell = 1;
                    ++count;
                }
            }
    }
    return count;
}

struct Obstacle {
    std::string name;
    engine::GameObject* object;
    float speed; // how fast it drives along the road on its own (0 for barriers)
    bool wide;   // it closes more than the lane it stands on
};

class RoadView : public controller_test::LevelSceneFixture {
protected:
    std::vector<Obstacle> obstacles() {
        auto& res = engine_->resources();
        std::vector<Obstacle> out;
        const auto addAll = [&](const std::string& path, const char* kind) {
            for (engine::GameObject* o : res.loadAll(path)) {
                float speed = 0;
                // Enemies end their start-up acceleration two steps short of their regular speed.
                if (auto* m = o->getComponent<Structure::CoreLayer::Models::EnemyModel>())
                    speed = m->RegularSpeed * 0.8f;
                if (auto* m = o->getComponent<Structure::CoreLayer::Models::FightingEnemyModel>())
                    speed = m->RegularSpeed * 0.8f;
                const Extent e = extentOf(meshBoxes(*o, {0, 0, 0}));
                out.push_back(
                    {std::string(kind) + " " + o->name(), o, speed, e.max.x - e.min.x > kLaneSpacing + 0.5f});
            }
        };
        addAll(Globals::LandGameBarriersUrl(), "barrier");
        addAll(Globals::LandGameHugeBarriersUrl(), "huge barrier");
        addAll(Globals::LandGameEnemiesUrl(), "enemy");
        addAll(Globals::LandGameFightingEnemiesUrl(), "fighting enemy");
        return out;
    }

    float spawnAhead() {
        engine::GameObject* lanes = engine_->resources().load("LandGame/level/Lanes");
        return lanes
            ->getComponent<Structure::ServiceLayer::LandGame::Environment::Controllers::LanesController>()
            ->Distance();
    }

    /// The shared cruise, which must reach the regular speed for the measurement to mean anything.
    Structure::CoreLayer::Interfaces::Objects::IPlayer& Cruise() {
        auto& car = LevelSceneFixture::Cruise();
        EXPECT_EQ(car.CurrentSpeed(), car.RegularSpeed());
        return car;
    }

    struct TwoLane {
        float seconds = 0;
    };

    /// Two quick presses from the middle lane: how long until the car runs on the lane two over.
    TwoLane TwoLaneMove() {
        auto& car = Cruise();
        engine::GameObject& body = *car.GetGameObject();
        car.TurnLeft();
        Frames(1);
        car.TurnLeft();
        int frames = 1;
        for (; frames < 120 && std::abs(body.transform().position().x + 2 * kLaneSpacing) > 0.5f; ++frames)
            Frames(1);
        return {float(frames) / 60.0f};
    }

    static constexpr float kLaneSpacing = 4;
};

/// Seconds between an obstacle becoming readable and the car's nose reaching it, for a car at
/// `speed` whose nose is `nose` ahead of its centre, the obstacle spawned `spawn` ahead on the
/// car's lane. Negative when it never becomes readable before the car is on it.
float readableSeconds(engine::Engine& e, const Obstacle& o, float speed, float nose, float spawn) {
    const float closing = speed - o.speed;
    if (closing <= 0) return std::numeric_limits<float>::infinity();
    const RoadCamera cam = behind(e, {0, 0, 0}, kPortrait);
    const Extent own = extentOf(meshBoxes(*o.object, {0, 0, 0}));
    for (float ahead = spawn; ahead > 0; ahead -= 1) {
        const std::vector<Box> boxes = meshBoxes(*o.object, {0, o.object->transform().position().y, ahead});
        if (readablePixels(cam, boxes, kPortrait) >= kReadablePixels)
            return (ahead + own.min.z - nose) / closing;
    }
    return -1;
}

TEST_F(RoadView, EveryObstacleIsReadableOneAndAHalfSecondsAheadForEveryCar) {
    const TwoLane move = TwoLaneMove();
    const float spawn = spawnAhead();
    std::ostringstream table;
    table << "readable = " << kReadablePixels << " px at 540x960, haze <= " << kMaxFog << "; spawned "
          << spawn << " ahead; two-lane move " << move.seconds << " s\n";
    for (int car = 1; car <= 3; ++car) {
        engine::GameObject* t =
            engine_->resources().load(Globals::LandgamePlayersUrl() + std::to_string(car));
        ASSERT_NE(t, nullptr);
        const float speed = t->getComponent<Structure::CoreLayer::Models::PlayerModel>()->RegularSpeed;
        const float nose = extentOf(meshBoxes(*t, {0, 0, 0})).max.z;
        table << "car " << car << " (" << t->name() << ", " << speed << " u/s):\n";
        for (const Obstacle& o : obstacles()) {
            const float seconds = readableSeconds(*engine_, o, speed, nose, spawn);
            const float needed = kReadableSeconds + (o.wide ? move.seconds : 0.0f);
            table << "  " << o.name << (o.wide ? " (wide)" : "") << ": " << seconds << " s\n";
            EXPECT_GE(seconds, needed) << o.name << " for car " << car;
        }
    }
    std::cout << table.str();
}

/// Where the car's boxes land on a screen of this size, seen by the scene's camera as it is now.
struct OnScreen {
    glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    glm::vec2 centre{0};
};

/// Meshes under `without` (a gift riding on the car: its trail, its rack) are left out.
OnScreen carOnScreen(engine::Engine& e, engine::GameObject& car, glm::ivec2 screen,
                     const engine::GameObject* without = nullptr) {
    const engine::Camera* lens = engine::Camera::main(e);
    const glm::mat4 vp =
        platform::gl::projectionMatrix(*lens, screen) * platform::gl::viewMatrix(lens->transform());
    OnScreen out;
    const auto toScreen = [&](const glm::vec3& w) {
        const glm::vec4 clip = vp * glm::vec4(w, 1);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::vec2((ndc.x + 1) * 0.5f * float(screen.x), (1 - ndc.y) * 0.5f * float(screen.y));
    };
    // As meshBoxes takes them: the car's own turn and tilt left out.
    const glm::mat4 rootToWorld = glm::translate(glm::mat4(1), car.transform().position()) *
                                  glm::inverse(car.transform().localToWorld());
    for (engine::MeshRenderer* m : car.getComponentsInChildren<engine::MeshRenderer>()) {
        if (without != nullptr && m->transform().isChildOf(without->transform())) continue;
        const Box b{rootToWorld * m->transform().localToWorld() * glm::translate(glm::mat4(1), m->center) *
                    glm::scale(glm::mat4(1), glm::max(m->size, glm::vec3(1e-3f)))};
        for (int i = 0; i < 8; ++i) {
            const glm::vec4 c(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f, 1);
            const glm::vec2 p = toScreen(glm::vec3(b.toWorld * c));
            out.lo = glm::min(out.lo, p);
            out.hi = glm::max(out.hi, p);
        }
    }
    out.centre = toScreen(car.transform().position());
    return out;
}

TEST_F(RoadView, TheCarStaysOnScreenAboutThreeQuartersDownWhateverTheSteering) {
    auto& car = Cruise();
    engine::GameObject& body = *car.GetGameObject();
    // Steering as a hurried player does it, a press every 100 ms at the quickest (the rate of
    // fast tapping): single and double presses across the middle, two lanes out from the middle
    // (the fast lateral regime), the whole road from edge to edge, and back and forth.
    struct Press {
        int frame;
        bool left;
    };
    std::vector<Press> script;
    int at = 0;
    const auto press = [&](bool left, int count, int gap, int rest) {
        for (int i = 0; i < count; ++i)
            script.push_back({at += gap, left});
        at += rest;
    };
    press(true, 1, 6, 40);  // 2 -> 3
    press(false, 2, 6, 40); // 3 -> 1, across the middle
    press(true, 2, 7, 40);  // 1 -> 3
    press(false, 1, 6, 40); // 3 -> 2
    press(true, 2, 6, 60);  // 2 -> 4, two lanes out
    press(false, 4, 6, 60); // 4 -> 0, the whole road
    press(true, 4, 8, 60);  // 0 -> 4
    press(false, 2, 6, 60); // 4 -> 2
    press(false, 2, 6, 60); // 2 -> 0
    press(true, 1, 6, 6);   // and back and forth
    press(false, 1, 6, 6);
    press(true, 2, 6, 90);

    const glm::ivec2 screens[] = {{540, 960}, {1080, 1920}, {1280, 720}};
    float minY = 1, maxY = 0, minX = 1e9f, maxX = -1e9f;
    std::size_t next = 0;
    for (int frame = 0; frame <= at; ++frame) {
        while (next < script.size() && script[next].frame == frame) {
            if (script[next].left)
                car.TurnLeft();
            else
                car.TurnRight();
            ++next;
        }
        Frames(1);
        minX = std::min(minX, body.transform().position().x);
        maxX = std::max(maxX, body.transform().position().x);
        for (glm::ivec2 screen : screens) {
            const OnScreen s = carOnScreen(*engine_, body, screen);
            ASSERT_TRUE(s.lo.x >= 0 && s.hi.x <= float(screen.x) && s.lo.y >= 0 && s.hi.y <= float(screen.y))
                << "the car leaves the " << screen.x << "x" << screen.y << " screen at frame " << frame
                << ", x " << body.transform().position().x << ": it spans " << s.lo.x << ".." << s.hi.x
                << " x " << s.lo.y << ".." << s.hi.y;
            if (screen == kPortrait) {
                minY = std::min(minY, s.centre.y / float(screen.y));
                maxY = std::max(maxY, s.centre.y / float(screen.y));
            }
        }
    }
    EXPECT_LE(minX, -2 * kLaneSpacing + 0.5f) << "the script reaches both edge lanes";
    EXPECT_GE(maxX, 2 * kLaneSpacing - 0.5f);
    std::cout << "car centre from " << minY << " to " << maxY << " of the portrait height\n";
    EXPECT_GE(minY, 0.68f);
    EXPECT_LE(maxY, 0.82f);
}

// Every car gift on the real road, on the first level and on a later, longer one (the first ends
// before all seven have run): the wings lift the car far above
// the road and bring it down again, the speed gifts run it at twice its speed. At every frame of
// every gift, and of the seconds after one (a landing ends the gift), the car's whole screen box
// stays above the steering pads' top, on a tall and a taller phone, so the pads and what is drawn
// with them never cover the car in the middle of traffic.
TEST_F(RoadView, TheCarStaysAboveTheSteeringPadsThroughEveryGift) {
    const std::set<std::string> kinds{"CarSpeedArrowGift",    "CarSpeedFireGift",    "CarSpeedWingsGift",
                                      "CarFightingWingsGift", "CarMissileBatryGift", "CarRotatorGunsGift",
                                      "CarTowGunsGift"};
    const glm::ivec2 screens[] = {{540, 960}, {390, 844}};
    std::ostringstream table;
    std::set<std::string> ended; // over both levels
    for (const int level : {1, 6}) {
        engine::Random::seed(5);
        Start(level);
        Tap("StartBtn");
        auto& game = Controller();
        auto& car = *game.Player();
        engine::GameObject& body = *car.GetGameObject();
        float closest = std::numeric_limits<float>::max(); // the least room between car and pads, px
        std::string where;
        int checked = 0;
        for (int frame = 0; frame < 60 * 600 && ended != kinds; ++frame) {
            const auto* gifts = game.Gifts();
            ASSERT_NE(gifts, nullptr);
            // Nothing on the road ends the run between the gifts (a gift that protects the car
            // hands it back destructible).
            if (gifts->ActiveGift() == nullptr && car.CanDestroy()) car.CanDestroy(false);
            // The next gift as soon as the last one has ended, so the seven fit in one level.
            if (gifts->ActiveGift() == nullptr && car.CurrentSpeed() >= car.RegularSpeed())
                game.IncreaseCoinsCounter(100);
            Frames(1);
            if (engine::Time::timeScale() == 0) {
                ASSERT_GE(game.WalkingDistance(), game.TotalDistance())
                    << "the run stopped at frame " << frame;
                break; // the finish: the road held what it could
            }
            for (const auto& [kind, n] : gifts->Tally().finished)
                if (n > 0) ended.insert(kind);
            engine::GameObject* pad = engine_->find("TurnLeftBtn");
            if (pad == nullptr) continue;
            if (gifts->Tally().given.empty()) continue;
            const glm::ivec2 shown = engine_->ui().screenSize();
            for (glm::ivec2 screen : screens) {
                engine_->ui().setScreenSize(screen.x, screen.y);
                const float padTop = engine_->ui().screenRect(*pad->getComponent<engine::Widget>()).y;
                const auto* gift = gifts->ActiveGift();
                const OnScreen s =
                    carOnScreen(*engine_, body, screen, gift != nullptr ? gift->GetGameObject() : nullptr);
                ++checked;
                if (padTop - s.hi.y >= closest) continue;
                closest = padTop - s.hi.y;
                const engine::Transform& eye = engine::Camera::main(*engine_)->transform();
                std::ostringstream at;
                at << "frame " << frame << " at " << screen.x << "x" << screen.y << ": the car's box reaches "
                   << s.hi.y << " px down, the pads begin at " << padTop << "; the car "
                   << body.transform().position().y << " high at " << car.CurrentSpeed()
                   << " u/s, the camera " << eye.position().y - body.transform().position().y
                   << " above it, a gift " << (gift != nullptr ? "on" : "just ended");
                where = at.str();
            }
            engine_->ui().setScreenSize(shown.x, shown.y);
        }
        EXPECT_GT(checked, 0);
        EXPECT_GT(closest, 0) << "level " << level << ", " << where;
        table << "level " << level << ": least room above the pads " << closest << " px (" << where << ")\n";
    }
    EXPECT_EQ(ended, kinds);
    std::cout << table.str();
}

} // namespace
} // namespace platform_tests
