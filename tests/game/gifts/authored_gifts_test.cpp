// The authored car gifts: every car's gift folder holds one gift of each kind, each a trigger that
// encloses the car, a clip that plays when it appears and a look; and the gift generator, fed
// coins, gives the real gifts of a real car one after the other, each ending before the next.

#include "GiftFixture.h"

#include "Structure/CoreLayer/Generators/GiftGenerator.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiGiftController.h"
#include "Structure/Globals.h"

#include "engine/Audio.h"
#include "engine/Render.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gifts_test {
namespace {

using Structure::CoreLayer::Generators::GiftGenerator;

// Checks the authored gifts first as templates and then at work on a driving car. The parametrised
// tests run once per car: one measures each template in the car's gift folder against the car's
// box, the other gives those gifts in turn through GiftFixture and waits for each finished
// callback. The last test leaves the choice to GiftGenerator, which is fed coins and talks to a
// recording display and a main generator that does nothing. All compare against this set of
// component type names or its size.
const std::set<std::string> kKinds{"CarSpeedArrowGift",    "CarSpeedFireGift",    "CarSpeedWingsGift",
                                   "CarFightingWingsGift", "CarMissileBatryGift", "CarRotatorGunsGift",
                                   "CarTowGunsGift"};

// The parameter is the car's number, from which both the car template and its gift folder are
// found.
class AuthoredGifts : public GiftFixture, public ::testing::WithParamInterface<int> {
protected:
    [[nodiscard]] std::string folder() const {
        return Structure::Globals::LandgamePlayersUrl() + std::to_string(GetParam()) + "/gifts";
    }
    engine::GameObject& carTemplateObject() {
        return *engine().resources().load(Structure::Globals::LandgamePlayersUrl() +
                                          std::to_string(GetParam()));
    }
};

TEST_P(AuthoredGifts, OneOfEachKindEachEnclosingTheCarWithAClipAndALook) {
    engine::GameObject& carObject = carTemplateObject();
    const engine::GameObject* collision = carObject.find("Collision");
    ASSERT_NE(collision, nullptr);
    const auto* carBox = collision->getComponent<engine::BoxCollider>();
    ASSERT_NE(carBox, nullptr);
    // The box reaches half its size to either side of its centre: a size of 2 about 0.7 spans -0.3
    // to 1.7.
    const glm::vec3 carMin = carBox->center - carBox->size / 2.0f;
    const glm::vec3 carMax = carBox->center + carBox->size / 2.0f;

    std::set<std::string> kinds;
    for (Objects::ICarGift* g : engine().resources().loadAll<Objects::ICarGift>(folder())) {
        // ICarGift is not itself a component type, so the cast crosses over to the component side
        // of the same object to reach its type name and game object.
        auto* component = dynamic_cast<engine::Component*>(g);
        ASSERT_NE(component, nullptr);
        const engine::GameObject& root = component->gameObject();
        SCOPED_TRACE(root.name());
        kinds.insert(component->typeName());

        const auto* trigger = root.getComponent<engine::BoxCollider>();
        ASSERT_NE(trigger, nullptr) << "a trigger on the gift's root";
        EXPECT_TRUE(trigger->isTrigger);
        // A gift becomes a child of the car, so its root's local position is an offset from the
        // car and has to be added to the trigger's own centre.
        const glm::vec3 min = root.transform().localPosition() + trigger->center - trigger->size / 2.0f;
        const glm::vec3 max = root.transform().localPosition() + trigger->center + trigger->size / 2.0f;
        for (int axis = 0; axis < 3; ++axis) {
            // Strict on both sides: a trigger whose face merely touches the car's box does not
            // enclose it.
            EXPECT_LT(min[axis], carMin[axis]) << "axis " << axis;
            EXPECT_GT(max[axis], carMax[axis]) << "axis " << axis;
        }
        const auto* sound = root.getComponent<engine::AudioSource>();
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->clip) << "the clip loads";
        EXPECT_TRUE(sound->playOnAwake);
        // Meshes and particle systems count together, so one mesh with two particle systems is
        // enough.
        EXPECT_GE(root.getComponentsInChildren<engine::MeshRenderer>(true).size() +
                      root.getComponentsInChildren<engine::ParticleSystem>(true).size(),
                  3u);
        EXPECT_NE(root.tag().find("Gift"), std::string::npos) << "run reports count gifts by their tag";
    }
    EXPECT_EQ(kinds, kKinds);
}

TEST_P(AuthoredGifts, EachRunsOnItsCarToItsEnd) {
    build("");
    spawnCar(carTemplateObject());
    driveAtRegularSpeed();
    for (Objects::ICarGift* g : engine().resources().loadAll<Objects::ICarGift>(folder())) {
        const auto* component = dynamic_cast<engine::Component*>(g);
        SCOPED_TRACE(component->typeName());
        // The counter belongs to the fixture and is shared by all gifts, so it is cleared to count
        // only the next one.
        finished.calls = 0;
        give(component->gameObject());
        // The condition also does work: it keeps a target on the road while the frames run. The
        // limit of 1500 frames is 30 s at 0.02 s each.
        stepUntil(
            [&] {
                keepAnEnemyAhead(); // for the rockets
                return finished.calls > 0;
            },
            1500);
        EXPECT_EQ(finished.calls, 1);
        // Leaves two frames for the finished gift's object to be removed before it is looked for.
        step(2);
        EXPECT_TRUE(giftGone());
        EXPECT_TRUE(car->CanDestroy());
        // Compared exactly, since a gift has to put back the regular height and speed themselves,
        // not values close to them. The next gift then starts from the same state.
        EXPECT_EQ(carPosition().y, car->RegularYAxes());
        EXPECT_EQ(car->CurrentSpeed(), car->RegularSpeed());
    }
    EXPECT_EQ(engine().hookErrors(), 0) << engine().lastHookError();
}

// Both parametrised tests run for each of the three cars, making six tests.
INSTANTIATE_TEST_SUITE_P(Cars, AuthoredGifts, ::testing::Values(1, 2, 3));

/// Remembers the gift shown and whether the bar is shown again.
class RecordingDisplay final
    : public engine::Trackable,
      public Structure::CoreLayer::Interfaces::Controllers::GuiControllers::IGuiGiftController {
public:
    // The gifts are destroyed as the rounds go on while these pointers stay, so the test reads
    // only how many there are.
    std::vector<Objects::ICarGift*> shownGifts;
    int barShown = 0;
    void GuiController(
        Structure::CoreLayer::Interfaces::Controllers::GuiControllers::IGuiMainController*) override {}
    void GuiModel(Structure::CoreLayer::Models::GuiModel*) override {}
    void SetProgressBarValue(float /*value*/) override {}
    void StartVibratingGiftImage() override {}
    void StopVibratingGiftImage() override {}
    void HideProgressBar() override {}
    void ShowProgressBar() override { ++barShown; }
    void ShowActiveGift(Objects::ICarGift* g) override { shownGifts.push_back(g); }
};

// Takes the place of the lanes: what is enqueued is dropped and its callback is never called. The
// lane count matches the five lanes of the fixture's level.
class NullMainGenerator final : public engine::Trackable,
                                public Structure::CoreLayer::Interfaces::Controllers::IMainGenerator {
public:
    void Enqueue(int, Structure::CoreLayer::Interfaces::Helpers::IDestroyable*,
                 const engine::Callback<Structure::CoreLayer::Interfaces::Helpers::IDestroyable*>&) override {
    }
    [[nodiscard]] int LanesLength() const override { return 5; }
    void StartListening() override {}
};

TEST_F(GiftFixture, TheGeneratorGivesTheRealGiftsOneAfterTheOtherAndCountsThemByKind) {
    build("");
    spawnCar(*engine().resources().load(Structure::Globals::LandgamePlayersUrl() + "1"));
    driveAtRegularSpeed();
    RecordingDisplay display;
    NullMainGenerator lanes;
    // The display and the lanes are declared first, so they outlive the generator that points to
    // them.
    GiftGenerator generator("", Structure::Globals::LandgamePlayersUrl() + "1/gifts", game, &display, &lanes,
                            1);
    generator.StartGenerating();

    for (std::size_t round = 0; round < kKinds.size(); ++round) {
        // No frame is stepped before the checks, so the gift must be given within this call, as
        // soon as the coins arrive.
        game->IncreaseCoinsCounter(100);
        ASSERT_EQ(display.shownGifts.size(), round + 1);
        ASSERT_NE(generator.ActiveGift(), nullptr);
        game->IncreaseCoinsCounter(100); // ignored while the gift works
        EXPECT_EQ(display.shownGifts.size(), round + 1);
        stepUntil(
            [&] {
                keepAnEnemyAhead();
                // The active gift returning to null marks the end of a round; only then do coins
                // count towards the next gift.
                return generator.ActiveGift() == nullptr;
            },
            1500);
        EXPECT_EQ(display.barShown, static_cast<int>(round) + 1);
        step(2);
    }
    const auto& tally = generator.Tally();
    std::set<std::string> kinds;
    // Seven rounds over seven kinds leave a count of one for each. A kind that was given but never
    // finished fails as well, because at() throws on a missing key.
    for (const auto& [kind, count] : tally.given) {
        kinds.insert(kind);
        EXPECT_EQ(count, 1) << kind << ": one pass of the shuffle gives each once";
        EXPECT_EQ(tally.finished.at(kind), 1) << kind;
    }
    EXPECT_EQ(kinds, kKinds);
}

} // namespace
} // namespace gifts_test
