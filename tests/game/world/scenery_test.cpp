/*
 * Tests how a SceneController keeps scenery around a moving car, with small piece templates
 * written to a temporary content folder. Two mechanisms meet here: a timer that clones the next
 * piece every 25 seconds, and leaps that move the scheduler to the car once it is 1500 away. Each
 * leap during a change hands one of three sections from the old piece to the new one. The tests
 * drive time with runSeconds() and distance with leap(), then read the result through pieces() and
 * sections().
 */
#include "GameStandIns.h"

#include "EngineFixture.h"

#include "Global/SceneController.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using game_support::StandInCar;

constexpr double kFrame = 0.02;
constexpr const char* kScenesPath = "LandGame/scenes/";

// A piece whose three sections are authored hidden, as the real pieces are.
std::string piece(const std::string& name) {
    // The second section names two objects, so that a handover which switches only the first
    // object of a section is noticed.
    return R"({ "name": ")" + name + R"(",
      "components": [ { "type": "LandScene", "FirstPart": ["One"], "SecondPart": ["Two", "Two b"],
                        "ThirdPart": ["Three"] } ],
      "children": [ { "name": "One", "active": false }, { "name": "Two", "active": false },
                    { "name": "Two b", "active": false }, { "name": "Three", "active": false } ] })";
}

// A base class of its own, listed before EngineFixture: bases are built in order, so the folder
// exists when its path is passed on. As a member of Scenery it would be built too late.
struct ContentFolder {
    testing_support::TempDir content;
};

class Scenery : protected ContentFolder, public testing_support::EngineFixture {
protected:
    Scenery() : EngineFixture(content.path()) {
        for (const char* name : {"Desert", "Fields", "Town"})
            content.write(std::string(kScenesPath) + name + ".json", piece(name));
        // The scheduler starts at x 6 rather than 0 to show that a leap keeps its x.
        engine().loadSceneText(R"({ "objects": [
            { "name": "Scenery", "tag": "sceneController", "transform": { "position": [6, 0, 0] },
              "components": [ { "type": "SceneController" } ] },
            { "name": "Car", "components": [ { "type": "StandInCar" } ] } ] })");
        scheduler = engine().findWithTag("sceneController")->getComponent<SceneController>();
        player = engine().find("Car")->getComponent<StandInCar>();
    }

    // StartUpdatingTimer() comes last because it uses the path at once to show the first piece. It
    // may throw, and the error tests rely on that passing through.
    void start(const std::string& path = kScenesPath) {
        scheduler->Player(player);
        scheduler->ScenesPath(path);
        scheduler->UpdatingRate(25);
        scheduler->StartUpdatingTimer();
    }

    // Rounds to whole frames, because dividing by 0.02 may land just below the wanted number: 25
    // seconds are 1250 frames.
    void runSeconds(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }

    /// Puts the car the change distance ahead of the scheduler and runs one frame.
    void leap() {
        // The car stands at x 0 and the scheduler usually at x 6, so the straight distance is
        // slightly over 1500 and the leap is certain.
        player->moveTo({0, 0, schedulerPosition().z + 1500});
        engine().frame(kFrame);
    }

    glm::vec3 schedulerPosition() const { return scheduler->transform().position(); }

    /// The live pieces under the scheduler, oldest first.
    std::vector<engine::GameObject*> pieces() const {
        // A destroyed object can still be listed as a child until it is removed, so those waiting
        // for that are left out. The order of the children gives the age: index 0 is the old piece
        // during a change.
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* child : scheduler->gameObject().children())
            if (!child->pendingDestroy()) out.push_back(child);
        return out;
    }

    /// "1" per shown section, in order: first, second (both objects), third.
    static std::string sections(const engine::GameObject* piece) {
        std::string out;
        for (const char* name : {"One", "Two", "Two b", "Three"})
            out += piece->find(name)->activeSelf() ? '1' : '0';
        return out;
    }

    SceneController* scheduler = nullptr;
    StandInCar* player = nullptr;
};

TEST_F(Scenery, StartShowsOnePieceWithAllSectionsUnderTheScheduler) {
    start();
    ASSERT_EQ(pieces().size(), 1u);
    EXPECT_EQ(sections(pieces()[0]), "1111");
    EXPECT_EQ(scheduler->CurrentScene()->GetGameObject(), pieces()[0]);
    EXPECT_EQ(scheduler->PreviousScene(), nullptr);
    EXPECT_EQ(player->wonActionsAdded, 1);

    // Starting again begins afresh instead of piling pieces up.
    start();
    engine().frame(kFrame);
    EXPECT_EQ(pieces().size(), 1u);
}

TEST_F(Scenery, LeapsMoveTheSchedulerToThePlayersZByStraightLineDistance) {
    start();
    struct Row {
        glm::vec3 scheduler, car;
        bool leaps;
    };
    // The limit itself counts: exactly 1500 leaps, 1499.9 does not. All rows together take six
    // frames, far less than the 25 seconds after which a second piece would appear.
    const std::vector<Row> rows{
        {{0, 0, 0}, {0, 0, 1499.9f}, false}, {{0, 0, 0}, {0, 0, 1500}, true},
        {{60, 0, 0}, {0, 0, 1499}, true},    // the lateral offset counts: 1500.2
        {{30, 0, 0}, {0, 0, 1490}, false},   // 1490.3
        {{0, 40, 0}, {2, 0, 1499.5f}, true}, // height counts too (1500.03); the leap drops y to 0
        {{-4, 0, 0}, {0, 0, -1500}, true},   // behind is as far as ahead
    };
    for (const Row& row : rows) {
        scheduler->transform().setPosition(row.scheduler);
        player->moveTo(row.car);
        engine().frame(kFrame);
        const glm::vec3 expected = row.leaps ? glm::vec3(row.scheduler.x, 0, row.car.z) : row.scheduler;
        EXPECT_EQ(schedulerPosition(), expected) << "car at z " << row.car.z;
        // The piece rides along as the scheduler's child.
        EXPECT_EQ(pieces()[0]->transform().position(), expected);
    }
}

TEST_F(Scenery, ANewPieceTakesOverOneSectionPerLeapAndTheOldOneGoesAtTheThird) {
    start();
    engine::GameObject* first = pieces()[0];

    // Before the first timer tick leaps only move the scenery.
    leap();
    EXPECT_EQ(schedulerPosition(), glm::vec3(6, 0, 1500));
    ASSERT_EQ(pieces().size(), 1u);
    EXPECT_EQ(sections(first), "1111");

    // The car stays where the last leap left the scheduler, so this wait brings the timer tick
    // without any further leap.
    runSeconds(25);
    ASSERT_EQ(pieces().size(), 2u);
    engine::GameObject* second = pieces()[1];
    EXPECT_EQ(sections(second), "0000") << "a new piece keeps its authored sections until the leaps";
    EXPECT_EQ(scheduler->CurrentScene()->GetGameObject(), second);
    EXPECT_EQ(scheduler->PreviousScene()->GetGameObject(), first);

    // Digits follow the order One, Two, Two b, Three. In each row the old piece loses exactly what
    // the new one gains, so every section is shown by one piece at a time.
    const std::vector<std::pair<std::string, std::string>> steps{
        {"0111", "1000"}, // first sections
        {"0001", "1110"}, // second sections (both objects)
    };
    for (const auto& [old, fresh] : steps) {
        leap();
        ASSERT_EQ(pieces().size(), 2u);
        EXPECT_EQ(sections(first), old);
        EXPECT_EQ(sections(second), fresh);
    }

    leap(); // third sections: the old piece is destroyed at the end of this frame
    ASSERT_EQ(pieces().size(), 1u);
    EXPECT_EQ(pieces()[0], second);
    EXPECT_EQ(sections(second), "1111");
    EXPECT_EQ(scheduler->PreviousScene(), nullptr);

    leap(); // nothing left to hand over
    EXPECT_EQ(pieces().size(), 1u);
    EXPECT_EQ(sections(second), "1111");
    // Five leaps of 1500 since the start, the first before the tick and the last after the
    // handover.
    EXPECT_EQ(schedulerPosition(), glm::vec3(6, 0, 7500));
}

TEST_F(Scenery, APieceIsClonedAtMostEvery25SecondsAndOnlyOnceTheChangeIsDone) {
    start();
    runSeconds(24.9);
    EXPECT_EQ(pieces().size(), 1u);
    runSeconds(0.2);
    EXPECT_EQ(pieces().size(), 2u);

    // The tick at 50 s comes while the change is unfinished: nothing is cloned.
    runSeconds(26);
    // The clock is now at 51.1 s: 24.9 + 0.2 + 26. The car has not moved, so none of the three
    // sections has changed hands.
    EXPECT_EQ(pieces().size(), 2u);

    leap();
    leap();
    leap();
    EXPECT_EQ(pieces().size(), 1u);
    // Runs up to 74.9 s by taking off the time already spent, including the three leap frames; the
    // next 0.2 s then cross the tick at 75 s.
    runSeconds(75 - 51.1 - 3 * kFrame - 0.1);
    EXPECT_EQ(pieces().size(), 1u) << "no tick between 50 s and 75 s";
    runSeconds(0.2);
    EXPECT_EQ(pieces().size(), 2u);

    // Game time drives the timer: while paused nothing comes.
    for (int i = 0; i < 3; ++i)
        leap();
    engine::Time::setTimeScale(0);
    runSeconds(60);
    EXPECT_EQ(pieces().size(), 1u);
    engine::Time::setTimeScale(1);

    // Stopped before any frame runs at normal speed again; the 60 seconds that follow would
    // otherwise hold at least two ticks.
    scheduler->StopUpdateingTimer();
    runSeconds(60);
    EXPECT_EQ(pieces().size(), 1u);
}

TEST_F(Scenery, EveryPassOverTheTemplatesShowsEachPieceOnce) {
    start();
    std::vector<std::string> shown{scheduler->CurrentScene()->GetGameObject()->name()};
    // One piece from the start plus five changes make six names, two full passes over three
    // templates. Each round waits for one tick and then uses three leaps to finish the change, so
    // the next tick may clone again.
    for (int change = 0; change < 5; ++change) {
        runSeconds(25);
        for (int i = 0; i < 3; ++i)
            leap();
        ASSERT_EQ(pieces().size(), 1u);
        shown.push_back(scheduler->CurrentScene()->GetGameObject()->name());
    }
    const std::set<std::string> all{"Desert", "Fields", "Town"};
    // Comparing sets leaves the order within a pass open and fails only when a piece is repeated
    // or left out.
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.begin() + 3), all);
    EXPECT_EQ(std::set<std::string>(shown.begin() + 3, shown.end()), all)
        << "the fourth piece starts a new pass";
}

TEST_F(Scenery, AfterTheWinLineTheSceneryStaysWhereItIs) {
    start();
    runSeconds(25);
    ASSERT_EQ(pieces().size(), 2u);
    // Won in the middle of a change, so both effects can be seen: the scheduler stays at z 0 with
    // the car 5000 away, and no section is handed over.
    player->win();
    leap();
    player->moveTo({0, 0, 5000});
    engine().frame(kFrame);
    EXPECT_EQ(schedulerPosition(), glm::vec3(6, 0, 0));
    EXPECT_EQ(sections(pieces()[0]), "1111");
    EXPECT_EQ(sections(pieces()[1]), "0000");
}

TEST_F(Scenery, AMissingOrEmptyScenesPathIsRefused) {
    scheduler->Player(player);
    try {
        scheduler->StartUpdatingTimer();
        FAIL() << "started without a scenes path";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "invalid scene path ");
    }
    scheduler->ScenesPath("");
    EXPECT_THROW(scheduler->StartUpdatingTimer(), std::invalid_argument);
    EXPECT_TRUE(pieces().empty());
}

TEST_F(Scenery, AFolderWithoutUsablePiecesIsAnErrorNamingIt) {
    content.write("LandGame/plain/Rock.json", R"({ "name": "Rock", "children": [ { "name": "One" } ] })");
    // The first folder does not exist; the second holds a template without a LandScene component.
    // Both must end in a runtime_error, which an invalid_argument for a refused path would not
    // match.
    for (const char* path : {"LandGame/nowhere/", "LandGame/plain/"}) {
        try {
            start(path);
            FAIL() << "started over " << path;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
        EXPECT_TRUE(pieces().empty());
    }
}

} // namespace
