// The authored scenery, road, scheduler and camera templates, read from the real content.

#include "EngineFixture.h"

#include "Global/SceneController.h"
#include "Structure/Globals.h"
#include "Structure/ServiceLayer/LandGame/Environment/Objects/LandScene.h"
#include "Structure/TopLayer/Controllers/CameraController.h"

#include "engine/Engine.h"
#include "engine/Render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Structure::Globals;
using Structure::ServiceLayer::LandGame::Environment::Objects::LandScene;

// What the player can see of a piece: from just behind the camera right after a leap to the end
// of the fog right before the next one.
constexpr float kLeap = 1500;
constexpr float kSeenFrom = -40;
// Together with kSeenFrom this gives two windows that must look alike: -40 to 440 just after a
// leap and 1460 to 1940 just before the next.
constexpr float kSeenTo = 1500 + 440;

class AuthoredScenery : public testing_support::EngineFixture {
protected:
    // Opens the engine on the game's own content folder, so a change to the authored files can
    // fail these tests without any code changing.
    AuthoredScenery() : EngineFixture(ROADBLITZ_CONTENT_DIR) {}
};

struct Instance {
    engine::MeshKind mesh;
    std::string look; // colour and size, rounded
    float x, y, z, depth;
};

// Flattens a template into comparable shapes. Positions go through the whole transform chain,
// while sizes take only the scale, so a turned shape is listed with its unturned extents.
std::vector<Instance> instances(const engine::GameObject& root) {
    std::vector<Instance> out;
    // The true takes in inactive objects as well; sections are authored hidden and would otherwise
    // yield no shapes.
    for (engine::MeshRenderer* m : root.getComponentsInChildren<engine::MeshRenderer>(true)) {
        const glm::vec3 at = m->transform().transformPoint(m->center);
        const glm::vec3 size = m->size * m->transform().lossyScale();
        char look[96];
        std::snprintf(look, sizeof look, "%.3f %.3f %.3f %.2f %.2f %.2f", m->color.r, m->color.g, m->color.b,
                      size.x, size.y, size.z);
        out.push_back({m->mesh, look, at.x, at.y, at.z, size.z});
    }
    return out;
}

/// Every shape near one end of the stretch the player sees has a twin one leap away at the other
/// end, and the long strips cover the whole stretch, so a leap cannot be seen.
void expectRepeatsEveryLeap(const engine::GameObject& root) {
    const std::vector<Instance> all = instances(root);
    ASSERT_FALSE(all.empty()) << root.name();
    using Key = std::tuple<int, std::string, long, long, long>;
    // Builds a shape's identity as if it stood dz further along the road. Rounding x and y to
    // hundredths and z to tenths absorbs float noise: a shape at z 1480.02 shifted by -1500 gets
    // the same z entry, -200, as one at -20.
    auto key = [](const Instance& i, float dz) {
        return Key{int(i.mesh), i.look, std::lround(i.x * 100), std::lround(i.y * 100),
                   std::lround((i.z + dz) * 10)};
    };
    std::set<Key> keys;
    for (const Instance& i : all)
        keys.insert(key(i, 0));
    int strips = 0;
    for (const Instance& i : all) {
        // Strips are judged by their edges instead of by twins, so they skip the checks below. To
        // pass, a strip must be at least 1980 deep; one centred at 950 with that depth just
        // reaches from -40 to 1940.
        if (i.depth >= kLeap) {
            ++strips;
            EXPECT_LE(i.z - i.depth / 2, kSeenFrom) << root.name() << ": a strip starts too late";
            EXPECT_GE(i.z + i.depth / 2, kSeenTo) << root.name() << ": a strip ends too early";
            continue;
        }
        // From z 1460 on, a shape is in view right before the leap, so the same shape must stand
        // 1500 earlier to take its place.
        if (i.z >= kSeenFrom + kLeap) {
            EXPECT_TRUE(keys.count(key(i, -kLeap))) << root.name() << ": no twin one leap back of z " << i.z;
        }
        // The same rule from the other end: a shape at z 440 or less needs its twin 1500 further
        // on. Checking both directions also catches a shape that exists only at the near end.
        if (i.z <= kSeenTo - kLeap) {
            EXPECT_TRUE(keys.count(key(i, kLeap))) << root.name() << ": no twin one leap ahead of z " << i.z;
        }
    }
    EXPECT_GT(strips, 0) << root.name() << " has no ground along the road";
}

TEST_F(AuthoredScenery, EveryPieceHasThreeHiddenSectionsHoldingAllItShows) {
    const std::vector<engine::GameObject*> pieces =
        engine().resources().loadAll(Globals::LandGameScenesUrl());
    ASSERT_GE(pieces.size(), 3u);
    for (engine::GameObject* piece : pieces) {
        SCOPED_TRACE(piece->name());
        auto* scene = piece->getComponent<LandScene>();
        ASSERT_NE(scene, nullptr);
        // Anything outside the sections would show the moment the piece is cloned, over the old one.
        std::set<const engine::GameObject*> inSections;
        // An empty section, or a section object without a mesh, would make one of the three leaps
        // reveal nothing.
        for (const auto* part : {&scene->FirstPart, &scene->SecondPart, &scene->ThirdPart}) {
            EXPECT_FALSE(part->empty());
            for (const engine::Ref<engine::GameObject>& o : *part) {
                ASSERT_TRUE(o);
                EXPECT_FALSE(o->activeSelf()) << o->name() << " is authored shown";
                EXPECT_FALSE(o->getComponentsInChildren<engine::MeshRenderer>(true).empty());
                inSections.insert(o.get());
            }
        }
        // The root belongs to no section and is never hidden with one, so it may not carry a mesh
        // itself. Looking at direct children is enough below it, as deeper objects are hidden
        // along with their parent.
        EXPECT_TRUE(piece->getComponents<engine::MeshRenderer>().empty());
        for (engine::GameObject* child : piece->children())
            EXPECT_TRUE(inSections.count(child)) << child->name() << " is in no section";
        expectRepeatsEveryLeap(*piece);
    }
}

TEST_F(AuthoredScenery, TheRoadRidesWithTheSchedulerAndRepeatsEveryLeap) {
    engine::GameObject* scheduler = engine().resources().load("LandGame/level/SceneController");
    ASSERT_NE(scheduler, nullptr);
    EXPECT_EQ(scheduler->tag(), "sceneController");
    ASSERT_NE(scheduler->getComponent<SceneController>(), nullptr);
    engine::GameObject* road = scheduler->find("Road");
    ASSERT_NE(road, nullptr);
    expectRepeatsEveryLeap(*road);

    // Dashes between the five lanes (x 8, 4, 0, -4, -8), none on a lane.
    std::set<long> dashLines;
    // Depth under 10 picks the dashes out from the long strips. Their lines lie midway between
    // neighbouring lanes, for example (8 + 4) / 2 = 6.
    for (const Instance& i : instances(*road))
        if (i.depth < 10) dashLines.insert(std::lround(i.x));
    EXPECT_EQ(dashLines, (std::set<long>{-6, -2, 2, 6}));
}

TEST_F(AuthoredScenery, TheSchedulerShowsARealPieceFromTheScenesPath) {
    engine().loadSceneText(R"({ "objects": [ { "template": "LandGame/level/SceneController" } ] })");
    auto* scheduler = engine().findWithTag("sceneController")->getComponent<SceneController>();
    // The path has to be set before the start, which refuses an empty one. No car is set here:
    // showing the first piece does not need it.
    scheduler->ScenesPath(Globals::LandGameScenesUrl());
    scheduler->UpdatingRate(25);
    scheduler->StartUpdatingTimer();
    engine::GameObject* shown = scheduler->CurrentScene()->GetGameObject();
    ASSERT_EQ(shown->parent(), &scheduler->gameObject());
    for (engine::GameObject* section : shown->children())
        EXPECT_TRUE(section->activeSelf()) << section->name();
}

TEST_F(AuthoredScenery, TheCameraTemplateLooksDownTheRoadFromBehindTheCar) {
    engine::GameObject* camera = engine().resources().load("LandGame/level/Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->tag(), "MainCamera");
    EXPECT_NE(camera->getComponent<engine::Camera>(), nullptr);
    EXPECT_NE(camera->getComponent<Structure::TopLayer::Controllers::CameraController>(), nullptr);
    const glm::vec3 at = camera->transform().position();
    EXPECT_LT(at.z, 0);
    EXPECT_GT(at.y, 2);
    // A forward z above 0.8 keeps the view within about 37 degrees of the road's direction.
    EXPECT_GT(camera->transform().forward().z, 0.8f);
    EXPECT_LT(camera->transform().forward().y, 0) << "it looks down onto the road";
}

} // namespace
