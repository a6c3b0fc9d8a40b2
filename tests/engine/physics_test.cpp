// Bodies, colliders and trigger contacts, stepped through the engine's frame loop.
#include "EngineFixture.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Registry.h"
#include "engine/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Rigidbody;
using engine::SphereCollider;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

/// Writes every trigger call it gets as "<label> <enter|stay|exit> <other collider's object>".
class Recorder : public engine::Component {
public:
    std::string label = "recorder";
    std::function<void(Collider&)> whenEntered; // runs after the call is written down; not cloned

    void describe(engine::FieldVisitor& v) override { v.field("label", label); }
    void onTriggerEnter(Collider& other) override {
        note("enter", other);
        if (whenEntered) whenEntered(other);
    }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }

private:
    void note(const char* what, Collider& other) {
        journal().push_back(label + " " + what + " " + other.gameObject().name());
    }
};
// Registered so that objects carrying one can be cloned.
const engine::ComponentRegistration<Recorder> kRecorder{"PhysicsTestRecorder"};

/// Hears only enters, through a base between it and Component.
class EnterBase : public engine::Component {
public:
    void onTriggerEnter(Collider& other) override {
        journal().push_back("base enter " + other.gameObject().name());
    }
};
class EnterFromBase final : public EnterBase {};
/// Its exit hook is protected, so its class cannot be read from outside: it is offered that one.
class HiddenExit : public engine::Component {
protected:
    void onTriggerExit(Collider& other) override {
        journal().push_back("hidden exit " + other.gameObject().name());
    }
};
const engine::ComponentRegistration<EnterFromBase> kEnterFromBase{"PhysicsTestEnterFromBase"};
const engine::ComponentRegistration<HiddenExit> kHiddenExit{"PhysicsTestHiddenExit"};

static_assert(engine::triggerHooksOf<engine::Component>() == 0);
static_assert(engine::triggerHooksOf<EnterFromBase>() == engine::kHookTriggerEnter);
static_assert(engine::triggerHooksOf<HiddenExit>() == engine::kHookTriggerExit);
static_assert(engine::triggerHooksOf<Recorder>() == engine::kTriggerHooksAll);

class PhysicsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { journal().clear(); }

    GameObject& object(const std::string& name, const glm::vec3& position, GameObject* parent = nullptr) {
        GameObject& o = engine().createObject(name);
        if (parent != nullptr) {
            o.transform().setParent(&parent->transform(), false);
            o.transform().setLocalPosition(position);
        } else {
            o.transform().setPosition(position);
        }
        return o;
    }
    static BoxCollider& box(GameObject& o, bool trigger, const glm::vec3& size = glm::vec3(1)) {
        auto& c = o.addComponent<BoxCollider>();
        c.isTrigger = trigger;
        c.size = size;
        return c;
    }
    static SphereCollider& sphere(GameObject& o, bool trigger, float radius = 0.5f) {
        auto& c = o.addComponent<SphereCollider>();
        c.isTrigger = trigger;
        c.radius = radius;
        return c;
    }
    static Rigidbody& body(GameObject& o, const glm::vec3& velocity = glm::vec3(0), bool kinematic = false) {
        auto& b = o.addComponent<Rigidbody>();
        b.velocity = velocity;
        b.isKinematic = kinematic;
        return b;
    }
    static Recorder& recorder(GameObject& o, const std::string& label) {
        auto& r = o.addComponent<Recorder>();
        r.label = label;
        return r;
    }
    /// One frame of exactly one physics step; returns what the handlers wrote during it.
    std::vector<std::string> step() {
        journal().clear();
        engine().frame(engine::Clock::kFixedStep);
        std::vector<std::string> out = journal();
        journal().clear();
        return out;
    }
    static long count(const std::vector<std::string>& j, const std::string& entry) {
        return std::count(j.begin(), j.end(), entry);
    }
};

TEST_F(PhysicsTest, AMovingBodyEntersStaysAndLeavesAndBothSidesHearIt) {
    // The car's body is on the root, its trigger on a child: the root's components hear the
    // trigger's contacts too.
    GameObject& car = object("car", {0, 0, 0});
    body(car, {0, 0, 10}); // 0.2 per step
    recorder(car, "carBody");
    GameObject& trigger = object("carTrigger", {0, 0, 0}, &car);
    box(trigger, true);
    recorder(trigger, "carTrigger");
    GameObject& coin = object("coin", {0, 0, 2.55f}); // reached when the car is at z 1.6 (step 8)
    box(coin, false);
    recorder(coin, "coin");
    recorder(coin, "coinDisabled").setEnabled(false);

    for (int i = 1; i <= 7; ++i)
        EXPECT_THAT(step(), IsEmpty()) << "step " << i;
    EXPECT_THAT(step(),
                UnorderedElementsAre("carTrigger enter coin", "carBody enter coin", "coin enter carTrigger"));
    EXPECT_EQ(engine().physics().contactCount(), 1u);
    // The body's bounds cover the way it moved during the step, so the contact lasts one step
    // longer than the overlap at the step's end.
    for (int i = 9; i <= 18; ++i)
        EXPECT_THAT(step(),
                    UnorderedElementsAre("carTrigger stay coin", "carBody stay coin", "coin stay carTrigger"))
            << "step " << i;
    EXPECT_THAT(step(),
                UnorderedElementsAre("carTrigger exit coin", "carBody exit coin", "coin exit carTrigger"));
    EXPECT_EQ(engine().physics().contactCount(), 0u);
    EXPECT_THAT(step(), IsEmpty());
    EXPECT_NEAR(car.transform().position().z, 20 * 0.2f, 1e-4f);
}

TEST_F(PhysicsTest, EachTriggerHookReachesTheClassesThatHaveItHoweverTheyWereMade) {
    // The physics calls a hook only on components whose class has it: inherited, protected,
    // made by addComponent<T>, cloned through the registry, or handed over without a class.
    GameObject& car = object("car", {0, 0, 0});
    body(car, {0, 0, 10}); // 0.2 per step
    box(car, true);
    car.addComponent<EnterFromBase>();
    car.addComponent<HiddenExit>();
    GameObject& wall = object("wall", {0, 0, 5});
    box(wall, false);
    wall.addComponent(std::make_unique<EnterFromBase>());
    GameObject coinTemplate("coin"); // in no scene
    box(coinTemplate, false);
    coinTemplate.addComponent<EnterFromBase>();
    coinTemplate.addComponent<HiddenExit>();
    engine().instantiate(coinTemplate, {0, 0, 2.55f}, glm::quat(1, 0, 0, 0)).setName("coinCopy");

    std::vector<std::string> all;
    for (int i = 0; i < 40; ++i)
        for (const std::string& line : step())
            all.push_back(line);
    // The wall's component came without its class, so it is offered every hook; it has the enter.
    EXPECT_THAT(all, UnorderedElementsAre("base enter coinCopy", "base enter car", "hidden exit coinCopy",
                                          "hidden exit car", "base enter wall", "base enter car",
                                          "hidden exit wall"));
}

TEST_F(PhysicsTest, BodiesMoveInWorldSpaceUnlessKinematicAndNotWhilePaused) {
    GameObject& turned = object("turned", {0, 0, 0});
    turned.transform().setEulerAngles({0, 90, 0});
    GameObject& mover = object("mover", {0, 0, 0}, &turned);
    body(mover, {0, 0, 10});
    GameObject& still = object("still", {1, 0, 0});
    body(still, {0, 0, 10}, true);

    step();
    EXPECT_NEAR(glm::distance(mover.transform().position(), glm::vec3(0, 0, 0.2f)), 0.0f, 1e-5f);
    EXPECT_EQ(still.transform().position(), glm::vec3(1, 0, 0));

    engine::Time::setTimeScale(0);
    step();
    EXPECT_NEAR(mover.transform().position().z, 0.2f, 1e-5f);
}

// ---- which pairs count ----

enum class BodyAt { None, Own, Parent, Kinematic, Disabled, SameAsFirst };

struct PairRule {
    const char* name;
    bool firstTrigger;
    BodyAt firstBody;
    bool secondTrigger;
    BodyAt secondBody;
    bool reported;
};

class PairRules : public PhysicsTest, public testing::WithParamInterface<PairRule> {};

TEST_P(PairRules, OverlappingPairIsReportedOnlyUnderTheRules) {
    const PairRule& r = GetParam();
    // Builds a collider object on an optional body; returns the object that carries the body.
    auto build = [&](const std::string& name, bool trigger, BodyAt at, const glm::vec3& pos,
                     GameObject* sameBody) -> GameObject* {
        GameObject* holder = nullptr;
        GameObject* colliderObject = nullptr;
        if (at == BodyAt::Parent) {
            holder = &object(name + "Root", pos);
            body(*holder);
            colliderObject = &object(name, {0, 0, 0}, holder);
        } else if (at == BodyAt::SameAsFirst) {
            holder = sameBody;
            colliderObject = &object(name, pos - sameBody->transform().position(), sameBody);
        } else {
            colliderObject = &object(name, pos);
            if (at != BodyAt::None) {
                holder = colliderObject;
                Rigidbody& b = body(*holder, glm::vec3(0), at == BodyAt::Kinematic);
                if (at == BodyAt::Disabled) b.setEnabled(false);
            }
        }
        box(*colliderObject, trigger);
        recorder(*colliderObject, name);
        return holder;
    };
    GameObject* firstBody = build("first", r.firstTrigger, r.firstBody, {0, 0, 0}, nullptr);
    build("second", r.secondTrigger, r.secondBody, {0, 0.5f, 0.5f}, firstBody);

    const auto j = step();
    if (r.reported) {
        EXPECT_THAT(j, UnorderedElementsAre("first enter second", "second enter first"));
    } else {
        EXPECT_THAT(j, IsEmpty());
    }
    EXPECT_EQ(engine().physics().contactCount(), r.reported ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PairRules,
    testing::Values(
        PairRule{"TriggerOnABodyMeetsAStaticSolid", true, BodyAt::Own, false, BodyAt::None, true},
        PairRule{"SolidOnABodyMeetsAStaticTrigger", false, BodyAt::Own, true, BodyAt::None, true},
        PairRule{"TwoSolidsNeverReport", false, BodyAt::Own, false, BodyAt::None, false},
        PairRule{"TwoTriggersWithoutABodyNeverReport", true, BodyAt::None, true, BodyAt::None, false},
        PairRule{"TriggersOfTwoBodies", true, BodyAt::Own, true, BodyAt::Own, true},
        PairRule{"ABodyOnTheParentCounts", true, BodyAt::Parent, false, BodyAt::None, true},
        PairRule{"AKinematicBodyCounts", true, BodyAt::Kinematic, false, BodyAt::None, true},
        PairRule{"ADisabledBodyCountsAsNone", true, BodyAt::Disabled, false, BodyAt::None, false},
        PairRule{"SameBodyOwnAndChildCollider", true, BodyAt::Own, false, BodyAt::SameAsFirst, false},
        PairRule{"SameBodyTwoChildColliders", true, BodyAt::Parent, true, BodyAt::SameAsFirst, false}),
    [](const testing::TestParamInfo<PairRule>& info) { return std::string(info.param.name); });

// ---- shapes ----

TEST_F(PhysicsTest, BoxBoundsAreTheBoundsOfTheTransformedCorners) {
    GameObject& parent = object("parent", {5, 0, 7});
    parent.transform().setEulerAngles({0, 30, 0});
    parent.transform().setLocalScale({2, 1, 1});
    GameObject& child = object("child", {1, 2, 3}, &parent);
    child.transform().setLocalEulerAngles({20, 45, 10});
    BoxCollider& b = box(child, true, {1, 2, 3});
    b.center = {0.5f, 0, -1};

    const glm::mat4& m = child.transform().localToWorld();
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner =
            b.center + 0.5f * b.size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec3 w(m * glm::vec4(corner, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    const engine::Bounds got = b.worldBounds();
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(got.min[a], lo[a], 1e-4f) << "axis " << a;
        EXPECT_NEAR(got.max[a], hi[a], 1e-4f) << "axis " << a;
    }
}

TEST_F(PhysicsTest, ARotatedBoxTouchesWhatItsTurnedExtentReaches) {
    GameObject& plank = object("plank", {0, 0, 0});
    plank.transform().setEulerAngles({0, 90, 0}); // its 4-long z extent now lies along x
    body(plank);
    box(plank, true, {0.2f, 0.2f, 4});
    recorder(plank, "plank");
    box(object("side", {1.8f, 0, 0}), false);
    box(object("ahead", {0, 0, 1.0f}), false);

    EXPECT_THAT(step(), ElementsAre("plank enter side"));
}

struct SphereCase {
    const char* name;
    bool otherIsSphere; // else a unit box
    glm::vec3 otherPosition;
    glm::vec3 sphereScale;
    glm::vec3 sphereCenter;
    bool touching;
};

class SphereCases : public PhysicsTest, public testing::WithParamInterface<SphereCase> {};

TEST_P(SphereCases, SpheresTouchByDistance) {
    const SphereCase& c = GetParam();
    GameObject& ball = object("ball", {0, 0, 0});
    ball.transform().setLocalScale(c.sphereScale);
    body(ball);
    sphere(ball, true, 0.5f).center = c.sphereCenter;
    recorder(ball, "ball");
    GameObject& other = object("other", c.otherPosition);
    if (c.otherIsSphere) {
        sphere(other, false, 0.5f);
    } else {
        box(other, false);
    }
    const auto j = step();
    if (c.touching) {
        EXPECT_THAT(j, ElementsAre("ball enter other"));
    } else {
        EXPECT_THAT(j, IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SphereCases,
    testing::Values(
        // Their bounds overlap, the spheres (1.04 apart) do not.
        SphereCase{"SpheresApartAlongTheDiagonal", true, {0.6f, 0.6f, 0.6f}, {1, 1, 1}, {0, 0, 0}, false},
        SphereCase{"SpheresOverlapping", true, {0.5f, 0.5f, 0}, {1, 1, 1}, {0, 0, 0}, true},
        // The box corner is 0.87 from the centre: inside the bounds, outside the sphere.
        SphereCase{"SphereOffABoxCorner", false, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, false},
        SphereCase{"SphereIntoABoxFace", false, {0, 0, 0.9f}, {1, 1, 1}, {0, 0, 0}, true},
        SphereCase{"ScaledSphereUsesItsLargestAxis", false, {0, 0, 1.9f}, {1, 3, 1}, {0, 0, 0}, true},
        SphereCase{"UnscaledSphereFallsShort", false, {0, 0, 1.9f}, {1, 1, 1}, {0, 0, 0}, false},
        SphereCase{"CentreIsInLocalSpace", false, {0, 0, 2.9f}, {1, 1, 1}, {0, 0, 2}, true},
        SphereCase{"CentreScalesWithTheObject", false, {0, 0, 3.4f}, {2, 2, 2}, {0, 0, 1}, true}),
    [](const testing::TestParamInfo<SphereCase>& info) { return std::string(info.param.name); });

// ---- handlers that change the world ----

TEST_F(PhysicsTest, AHandlerDestroyingTheOtherObjectEndsTheContactWithoutAnExit) {
    GameObject& car = object("car", {0, 0, 0});
    body(car);
    box(car, true);
    Recorder& carRecorder = recorder(car, "car");
    carRecorder.whenEntered = [this](Collider& other) { engine().destroy(&other.gameObject()); };
    GameObject& coin = object("coin", {0, 0, 0.5f});
    box(coin, false);
    recorder(coin, "coin");
    engine::Ref<GameObject> coinRef(&coin);

    // The coin goes at the end of the frame; until then it is still there and hears its contact.
    EXPECT_THAT(step(), UnorderedElementsAre("car enter coin", "coin enter car"));
    EXPECT_FALSE(coinRef);
    EXPECT_EQ(engine().physics().colliderCount(), 1u);
    EXPECT_EQ(engine().physics().contactCount(), 0u);
    EXPECT_THAT(step(), IsEmpty());
}

TEST_F(PhysicsTest, AHandlerDeactivatingTheOtherStopsTheRestOfItsDeliveries) {
    // The car was enabled first, so its side hears the contact first.
    GameObject& car = object("car", {0, 0, 0});
    body(car);
    box(car, true);
    recorder(car, "car").whenEntered = [](Collider& other) { other.gameObject().setActive(false); };
    recorder(car, "carSecond");
    GameObject& coin = object("coin", {0, 0, 0.5f});
    box(coin, false);
    recorder(coin, "coin");

    EXPECT_THAT(step(), ElementsAre("car enter coin"));
    EXPECT_THAT(step(), IsEmpty());
    EXPECT_EQ(engine().physics().contactCount(), 0u);
}

TEST_F(PhysicsTest, AHandlerCloningObjectsAddsThemFromTheNextStep) {
    GameObject& car = object("car", {0, 0, 0});
    body(car);
    box(car, true);
    bool cloned = false;
    recorder(car, "car").whenEntered = [&](Collider& other) {
        if (cloned) return;
        cloned = true;
        // Enough copies to grow every list the physics keeps.
        for (int i = 0; i < 40; ++i)
            engine().instantiate(other.gameObject(), other.transform().position(), glm::quat(1, 0, 0, 0));
        engine().instantiate(car, car.transform().position(), glm::quat(1, 0, 0, 0));
    };
    GameObject& coin = object("coin", {0, 0, 0.5f});
    box(coin, false);
    recorder(coin, "coin");

    EXPECT_THAT(step(), UnorderedElementsAre("car enter coin", "coin enter car"));
    EXPECT_EQ(engine().physics().colliderCount(), 43u);

    // Each car now meets 41 coins (the original stays, the copies enter) and the other car.
    const auto j = step();
    EXPECT_EQ(count(j, "car stay coin"), 1);
    EXPECT_EQ(count(j, "coin stay car"), 1);
    EXPECT_EQ(count(j, "car enter coin"), 40 + 41);
    EXPECT_EQ(count(j, "coin enter car"), 40 + 41);
    EXPECT_EQ(count(j, "car enter car"), 2);
    EXPECT_EQ(j.size(), 2u + 2 * 81 + 2);
    EXPECT_EQ(engine().physics().contactCount(), 83u);
}

TEST_F(PhysicsTest, AThrowingHandlerIsCountedAndTheOthersStillHearTheContact) {
    GameObject& car = object("car", {0, 0, 0});
    body(car);
    box(car, true);
    recorder(car, "car").whenEntered = [](Collider&) { throw std::runtime_error("handler failed"); };
    recorder(car, "carSecond");
    GameObject& coin = object("coin", {0, 0, 0.5f});
    box(coin, false);
    recorder(coin, "coin");

    EXPECT_THAT(step(), ElementsAre("car enter coin", "carSecond enter coin", "coin enter car"));
    EXPECT_EQ(engine().hookErrors(), 1);
    EXPECT_THAT(engine().lastHookError(), testing::HasSubstr("handler failed"));
    EXPECT_THAT(step(), ElementsAre("car stay coin", "carSecond stay coin", "coin stay car"));
}

// ---- contacts that end without an exit ----

struct Ending {
    const char* name;
    std::function<void(engine::Engine&, GameObject& coin, Collider& coinCollider, GameObject& carRoot)> end;
    // Empty for a destroy, which has nothing to undo.
    std::function<void(GameObject& coin, Collider& coinCollider, GameObject& carRoot)> restore;
};

TEST_F(PhysicsTest, LeavingThePhysicsEndsAContactSilentlyAndComingBackEntersAgain) {
    const std::vector<Ending> endings{
        {"deactivate the object",
         [](engine::Engine&, GameObject& coin, Collider&, GameObject&) { coin.setActive(false); },
         [](GameObject& coin, Collider&, GameObject&) { coin.setActive(true); }},
        {"disable the collider",
         [](engine::Engine&, GameObject&, Collider& c, GameObject&) { c.setEnabled(false); },
         [](GameObject&, Collider& c, GameObject&) { c.setEnabled(true); }},
        {"deactivate the other side's body object",
         [](engine::Engine&, GameObject&, Collider&, GameObject& car) { car.setActive(false); },
         [](GameObject&, Collider&, GameObject& car) { car.setActive(true); }},
        {"destroy the object",
         [](engine::Engine& e, GameObject& coin, Collider&, GameObject&) { e.destroy(&coin); }, nullptr},
    };
    float x = 0;
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        x += 10; // each case in a place of its own
        GameObject& car = object("car", {x, 0, 0});
        body(car);
        GameObject& carTrigger = object("carTrigger", {0, 0, 0}, &car);
        box(carTrigger, true);
        recorder(carTrigger, "car");
        GameObject& coin = object("coin", {x, 0, 0.5f});
        BoxCollider& coinCollider = box(coin, false);
        recorder(coin, "coin");
        EXPECT_THAT(step(), UnorderedElementsAre("car enter coin", "coin enter carTrigger"));

        engine::Ref<GameObject> coinRef(&coin);
        ending.end(engine(), coin, coinCollider, car);
        if (!ending.restore) {
            // A destroyed object goes at the end of the frame; its last step is an ordinary stay.
            EXPECT_THAT(step(), UnorderedElementsAre("car stay coin", "coin stay carTrigger"));
        }
        EXPECT_THAT(step(), IsEmpty());
        EXPECT_EQ(engine().physics().contactCount(), 0u);
        EXPECT_THAT(step(), IsEmpty());
        if (ending.restore) {
            ending.restore(coin, coinCollider, car);
            EXPECT_THAT(step(), UnorderedElementsAre("car enter coin", "coin enter carTrigger"));
        }
        engine().destroy(&car);
        if (coinRef) engine().destroy(coinRef.get());
        step();
        EXPECT_EQ(engine().physics().colliderCount(), 0u);
    }
}

// ---- content ----

TEST_F(PhysicsTest, ContentSetsTheFieldsByTheirMemberNames) {
    engine().loadSceneText(R"({"objects": [
        {"name": "car", "components": [
            {"type": "Rigidbody", "velocity": [0, 0, 5], "isKinematic": true},
            {"type": "BoxCollider", "isTrigger": true, "center": [0, 0, 1], "size": [1, 2, 3]}]},
        {"name": "ball", "components": [{"type": "SphereCollider", "radius": 2, "center": [1, 0, 0]}]}
    ]})");
    GameObject* car = engine().find("car");
    GameObject* ball = engine().find("ball");
    ASSERT_NE(car, nullptr);
    ASSERT_NE(ball, nullptr);
    auto* rb = car->getComponent<Rigidbody>();
    auto* bc = car->getComponent<BoxCollider>();
    auto* sc = ball->getComponent<SphereCollider>();
    ASSERT_TRUE(rb && bc && sc);
    EXPECT_EQ(rb->velocity, glm::vec3(0, 0, 5));
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_TRUE(bc->isTrigger);
    EXPECT_EQ(bc->center, glm::vec3(0, 0, 1));
    EXPECT_EQ(bc->size, glm::vec3(1, 2, 3));
    EXPECT_FALSE(sc->isTrigger);
    EXPECT_EQ(sc->radius, 2.0f);
    EXPECT_EQ(sc->center, glm::vec3(1, 0, 0));
    EXPECT_EQ(bc->attachedRigidbody(), rb);
    EXPECT_EQ(sc->attachedRigidbody(), nullptr);
    EXPECT_EQ(engine().physics().colliderCount(), 2u);
    EXPECT_EQ(engine().physics().bodyCount(), 1u);
}

} // namespace

namespace {

// A body covers the whole way it moved in a step: at 1000 units per second a car moves 20 units
// per step, far more than a barrier is deep, and still meets it; and a coin that has caught up with
// the car is met even though the car moves on before the contacts are looked for.
TEST_F(PhysicsTest, AFastBodyMeetsWhatItPassedWithinOneStep) {
    GameObject& car = object("car", {0, 0, 0});
    body(car, {0, 0, 1000});
    box(car, true, {2, 1, 4});
    recorder(car, "car");
    GameObject& barrier =
        object("barrier", {0, 0, 11}); // inside the way from z 0 to z 20, never at either end
    box(barrier, false, {2, 1, 0.5f});
    const auto first = step();
    EXPECT_EQ(count(first, "car enter barrier"), 1) << testing::PrintToString(first);
    const auto second = step();
    EXPECT_EQ(count(second, "car exit barrier"), 1) << testing::PrintToString(second);
}

TEST_F(PhysicsTest, AStandingBodyIsNotStretched) {
    GameObject& car = object("car", {0, 0, 0});
    body(car);
    box(car, true, {2, 1, 4});
    recorder(car, "car");
    GameObject& behind = object("behind", {0, 0, -5});
    box(behind, false, {2, 1, 1});
    EXPECT_EQ(count(step(), "car enter behind"), 0);
}

} // namespace

namespace {

// Bounds are kept from step to step; every way a collider's place, shape or body can change must
// still reach the contacts. Each case starts with a car body standing with its trigger at the
// origin and a solid "coin" 3 units ahead (out of reach), changes one thing after a first step,
// and expects the contact to start (or, from an overlap, to end).
struct KeptBoundsCase {
    const char* name;
    bool startTouching;
    std::function<void(engine::Engine&, GameObject& car, GameObject& coinHolder, GameObject& coin)> change;
    std::vector<std::string>
        after{}; // what the step after the change delivers, when not the plain enter / exit
};

class KeptBounds : public PhysicsTest, public testing::WithParamInterface<KeptBoundsCase> {};

TEST_P(KeptBounds, AChangeAfterAStepReachesTheContacts) {
    const KeptBoundsCase& c = GetParam();
    GameObject& car = object("car", {0, 0, 0});
    body(car);
    box(car, true, {1, 1, 1});
    recorder(car, "car");
    GameObject& holder = object("holder", {0, 0, c.startTouching ? 0.5f : 3.0f});
    GameObject& coin = object("coin", {0, 0, 0}, &holder);
    box(coin, false, {1, 1, 1});

    using Journal = std::vector<std::string>;
    EXPECT_EQ(step(), c.startTouching ? Journal{"car enter coin"} : Journal{});
    EXPECT_EQ(step(), c.startTouching ? Journal{"car stay coin"} : Journal{});
    c.change(engine(), car, holder, coin);
    const Journal plain = c.startTouching ? Journal{"car exit coin"} : Journal{"car enter coin"};
    EXPECT_EQ(step(), c.after.empty() ? plain : c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, KeptBounds,
    testing::Values(
        KeptBoundsCase{"TheParentMoves", false,
                       [](engine::Engine&, GameObject&, GameObject& holder, GameObject&) {
                           holder.transform().setPosition({0, 0, 0.5f});
                       }},
        KeptBoundsCase{"TheParentTurns", false,
                       [](engine::Engine&, GameObject&, GameObject& holder, GameObject& coin) {
                           // The coin sits 3 ahead of the holder at the origin; a half turn puts it
                           // on the car.
                           holder.transform().setPosition({0, 0, 1.5f});
                           coin.transform().setLocalPosition({0, 0, 1.5f});
                           holder.transform().setEulerAngles({0, 180, 0});
                       }},
        KeptBoundsCase{"TheParentGrows", false,
                       [](engine::Engine&, GameObject&, GameObject& holder, GameObject&) {
                           holder.transform().setLocalScale({1, 1, 6});
                       }},
        KeptBoundsCase{"TheCarMovesByCode", false,
                       [](engine::Engine&, GameObject& car, GameObject&, GameObject&) {
                           car.transform().setPosition({0, 0, 2.5f});
                       }},
        KeptBoundsCase{"TheShapeGrowsAndIsRefreshed", false,
                       [](engine::Engine&, GameObject&, GameObject&, GameObject& coin) {
                           auto* b = coin.getComponent<BoxCollider>();
                           b->size = {1, 1, 6};
                           b->refresh();
                       }},
        KeptBoundsCase{"TheCoinIsReparentedOntoTheCar",
                       true,
                       [](engine::Engine&, GameObject& car, GameObject&, GameObject& coin) {
                           coin.transform().setParent(&car.transform(), true); // now the same body
                       },
                       // The car's object hears the coin's side too: it carries the coin's body now.
                       {"car exit coin", "car exit car"}},
        KeptBoundsCase{"TheCarLosesItsBody", true,
                       [](engine::Engine&, GameObject& car, GameObject&, GameObject&) {
                           car.getComponent<Rigidbody>()->setEnabled(false); // nothing has a body now
                       }},
        KeptBoundsCase{"TheCoinBecomesATriggerOnlyWhenRefreshed", false,
                       [](engine::Engine&, GameObject& car, GameObject& holder, GameObject& coin) {
                           // A solid car and a trigger coin still meet once the coin has moved in.
                           car.getComponent<BoxCollider>()->isTrigger = false;
                           car.getComponent<BoxCollider>()->refresh();
                           coin.getComponent<BoxCollider>()->isTrigger = true;
                           holder.transform().setPosition({0, 0, 0.5f});
                       }}),
    [](const testing::TestParamInfo<KeptBoundsCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ABodyComingAndGoingAboveStandingCollidersIsSeen) {
    GameObject& a = object("a", {0, 0, 0});
    box(a, true);
    recorder(a, "a");
    GameObject& holder = object("holder", {0, 0, 0.5f});
    GameObject& b = object("b", {0, 0, 0}, &holder);
    box(b, true);
    EXPECT_THAT(step(), IsEmpty()); // two triggers without a body
    Rigidbody& rb = body(holder, glm::vec3(0), true);
    EXPECT_THAT(step(), ElementsAre("a enter b"));
    EXPECT_THAT(step(), ElementsAre("a stay b"));
    rb.setEnabled(false);
    EXPECT_THAT(step(), ElementsAre("a exit b"));
    rb.setEnabled(true);
    EXPECT_THAT(step(), ElementsAre("a enter b"));
    engine().destroy(&rb);
    step(); // the body goes at the end of this frame
    EXPECT_THAT(step(), ElementsAre("a exit b"));
}

TEST_F(PhysicsTest, ABodyThatStopsIsNoLongerStretchedBehind) {
    GameObject& car = object("car", {0, 0, 0});
    Rigidbody& b = body(car, {0, 0, 100}); // 2 units per step
    box(car, true, {1, 1, 1});
    recorder(car, "car");
    GameObject& behind = object("behind", {0, 0, 0.8f}); // passed during the first step
    box(behind, false, {0.5f, 1, 0.5f});
    EXPECT_THAT(step(), ElementsAre("car enter behind"));
    b.velocity = glm::vec3(0);
    EXPECT_THAT(step(), ElementsAre("car exit behind"));
    EXPECT_THAT(step(), IsEmpty());
}

TEST_F(PhysicsTest, ACrowdSharingOneZMeetsTheBodyButNotEachOther) {
    // Coins that caught up with the car all sit at its z: each meets the car once, never another
    // coin (neither has a body), however many there are.
    GameObject& car = object("car", {0, 0, 0});
    body(car, {0, 0, 0});
    box(car, true, {40, 2, 2});
    recorder(car, "car");
    constexpr int kCoins = 400;
    for (int i = 0; i < kCoins; ++i) {
        GameObject& coin = object("coin", {static_cast<float>(i % 40) - 19.5f, 0, 0});
        sphere(coin, true, 0.6f);
        recorder(coin, "coin");
    }
    const auto j = step();
    EXPECT_EQ(count(j, "car enter coin"), kCoins);
    EXPECT_EQ(count(j, "coin enter car"), kCoins);
    EXPECT_EQ(j.size(), 2u * kCoins);
    EXPECT_EQ(engine().physics().contactCount(), static_cast<std::size_t>(kCoins));
}

// ---- collision layers ----

TEST_F(PhysicsTest, LayersThatIgnoreEachOtherNeverMeetAndTheRestDo) {
    engine::CollisionLayers layers;
    layers.names = {"default", "sensor", "area"};
    layers.ignored = {{"sensor", "area"}, {"sensor", "sensor"}};
    engine().physics().setLayers(layers);
    // A clean-up volume (an area on a kinematic body) and a vehicle whose long sensor reaches into
    // it while the vehicle's own trigger is far away.
    GameObject& area = object("area", {0, 0, 0});
    body(area, glm::vec3(0), true);
    box(area, true, {10, 10, 10}).layer = "area";
    recorder(area, "area");
    GameObject& vehicle = object("vehicle", {0, 0, 100});
    body(vehicle);
    GameObject& sensor = object("sensor", {0, 0, -50}, &vehicle);
    box(sensor, true, {2, 2, 100}).layer = "sensor";
    GameObject& own = object("own", {0, 0, 0}, &vehicle);
    box(own, true);
    recorder(own, "own");
    // A second vehicle's sensor overlapping the first one's sensor, and a default trigger the
    // sensor does see.
    GameObject& other = object("other", {0, 0, 60});
    body(other);
    box(object("otherSensor", {0, 0, 0}, &other), true, {2, 2, 10}).layer = "sensor";
    GameObject& target = object("target", {0, 0, 62});
    box(target, false);
    recorder(target, "target");

    const auto j = step();
    EXPECT_THAT(j, UnorderedElementsAre("target enter sensor", "target enter otherSensor"));
    EXPECT_TRUE(engine().physics().layersMeet("", "sensor"));
    EXPECT_FALSE(engine().physics().layersMeet("area", "sensor"));

    // The vehicle itself reaching the area is met as ever.
    vehicle.transform().setPosition({0, 0, 4});
    EXPECT_THAT(step(), testing::Contains("area enter own"));
    // A layer the table does not know takes part as "default": the area then sees the sensor.
    sensor.getComponent<BoxCollider>()->layer = "no such layer";
    sensor.getComponent<BoxCollider>()->refresh();
    EXPECT_THAT(step(), testing::Contains("area enter sensor"));
}

struct LayerTableCase {
    const char* name;
    const char* text;
    const char* problem; // nullptr: read
};

class LayerTables : public testing::TestWithParam<LayerTableCase> {};

TEST_P(LayerTables, AreReadOrRefusedNamingTheFileAndField) {
    const LayerTableCase& c = GetParam();
    if (c.problem == nullptr) {
        const auto t = engine::CollisionLayers::parse(c.text, "layers.json");
        EXPECT_EQ(t.names.front(), "default");
        return;
    }
    try {
        (void)engine::CollisionLayers::parse(c.text, "content/physics/layers.json");
        FAIL() << "read: " << c.text;
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file, "content/physics/layers.json");
        EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, LayerTables,
    testing::Values(
        LayerTableCase{"WithComments",
                       "{ // layers\n \"layers\": [\"default\", \"a\"], \"ignore\": [[\"a\", \"a\"]] }",
                       nullptr},
        LayerTableCase{"Malformed", "{ \"layers\": [", "malformed"},
        LayerTableCase{"NoLayers", "{ \"ignore\": [] }", "layers"},
        LayerTableCase{"DefaultNotFirst", "{ \"layers\": [\"a\", \"default\"] }", "first layer"},
        LayerTableCase{"Twice", "{ \"layers\": [\"default\", \"a\", \"a\"] }", "twice"},
        LayerTableCase{"UnknownInIgnore", "{ \"layers\": [\"default\"], \"ignore\": [[\"default\", \"b\"]] }",
                       "\"b\""},
        LayerTableCase{"PairOfThree",
                       "{ \"layers\": [\"default\"], \"ignore\": [[\"default\", \"default\", \"x\"]] }",
                       "pairs"},
        LayerTableCase{"UnknownField", "{ \"layers\": [\"default\"], \"masks\": 1 }", "unknown field"},
        LayerTableCase{"NotText", "{ \"layers\": [\"default\", 3] }", "non-empty text"}),
    [](const testing::TestParamInfo<LayerTableCase>& info) { return std::string(info.param.name); });

} // namespace
