/*
 * Checks the engine's Transform: how world values follow from local ones up the parent chain, how
 * setters given world values find the local ones, and how angles and rotations convert. Numbers
 * written by hand are compared within a tolerance. Where a kept or shortened computation is held
 * against a full one, the comparison is exact, so both must do the same float operations in the
 * same order. For that, freshWorld and freshRotation rebuild the world values from the local ones
 * alone.
 */
#include "EngineFixture.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

// Absolute tolerance for hand-written values: a 90 degree turn leaves tiny residues in float where
// the exact answer is 0.
constexpr float kEps = 1e-4f;

void expectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

using TransformTest = testing_support::EngineFixture;

TEST_F(TransformTest, ChildWorldValuesFollowTheParent) {
    engine::GameObject& parent = engine().createObject("parent");
    engine::GameObject& child = engine().createObject("child");
    child.transform().setParent(&parent.transform(), false);
    child.transform().setLocalPosition({0, 0, 2});
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0}); // forward turns to +x
    expectNear(parent.transform().forward(), {1, 0, 0});
    // The quarter turn takes the local offset (0, 0, 2) to (2, 0, 0), and the parent's 10 makes it
    // 12.
    expectNear(child.transform().position(), {12, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    // The parent's scale doubles the turned offset to 4, so x is 10 + 4 = 14; the child's local
    // position stays as it was.
    expectNear(child.transform().position(), {14, 0, 0});
    EXPECT_EQ(&child.transform().root(), &parent.transform());
    EXPECT_EQ(parent.find("child"), &child);
}

TEST_F(TransformTest, TurnsAboutWorldAxesGiveWhatTheWorldMatrixWould) {
    // rotate() in world axes reads the world rotation without building the world matrix; the
    // result must be the very one reading it through the matrix gives, parent moved or not.
    for (const bool parentMoved : {false, true}) {
        for (const bool viaEuler : {false, true}) {
            SCOPED_TRACE(testing::Message() << "parent moved " << parentMoved << ", Euler " << viaEuler);
            // Two equal chains, because each step changes the leaf: the first is turned by
            // rotate(), the second by the formula through the matrices.
            engine::GameObject* chains[2];
            for (auto*& leaf : chains) {
                auto& root = engine().createObject("root");
                root.transform().setRotation(engine::Transform::fromEuler({10, 33, -7}));
                auto& mid = engine().createObject("mid");
                mid.transform().setParent(&root.transform());
                mid.transform().setLocalRotation(engine::Transform::fromEuler({-21, 4, 70}));
                leaf = &engine().createObject("leaf");
                leaf->transform().setParent(&mid.transform());
                leaf->transform().setLocalRotation(engine::Transform::fromEuler({5, 190, 12}));
                (void)leaf->transform().localToWorld();
                // Done after the leaf's world matrix was read, so the values kept for the leaf and
                // mid are out of date when the turning starts.
                if (parentMoved)
                    root.transform().setLocalRotation(engine::Transform::fromEuler({11, 34, -6}));
            }
            // Not of unit length (its squared length is 0.04 + 1 + 0.16 = 1.2), so rotate() and
            // angleAxis() must treat such an axis alike.
            const glm::vec3 axis{0.2f, 1, -0.4f};
            const glm::vec3 euler{3, 17, -9};
            engine::Transform& turned = chains[0]->transform();
            engine::Transform& byMatrix = chains[1]->transform();
            // Each step starts from the result of the one before, so the later ones also run on
            // values left by an earlier turn.
            for (int step = 0; step < 3; ++step) {
                const glm::quat q =
                    viaEuler ? engine::Transform::fromEuler(euler) : engine::Transform::angleAxis(7.5f, axis);
                // Both world rotations read through the world matrices.
                const glm::quat before = byMatrix.rotation();
                const glm::quat parent = byMatrix.parent()->rotation();
                // World rotation is parent * local, so the wanted world rotation q * before
                // becomes local by putting the parent's inverse in front. The brackets matter:
                // another grouping may round differently and break the exact comparison.
                byMatrix.setLocalRotation(glm::inverse(parent) * (q * before));
                if (viaEuler) {
                    turned.rotate(euler, engine::Space::World);
                } else {
                    turned.rotate(axis, 7.5f, engine::Space::World);
                }
                const glm::quat a = turned.localRotation();
                const glm::quat b = byMatrix.localRotation();
                EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w);
                EXPECT_EQ(turned.localToWorld(), byMatrix.localToWorld());
            }
        }
    }
}

/// The world matrix and rotation from the local values up the chain, computed afresh.
glm::mat4 freshWorld(const engine::Transform& t) {
    // Scale acts on a point first, then rotation, then translation. The product is compared
    // exactly with the engine's, so regrouping it can make the tests fail.
    const glm::mat4 local = glm::translate(glm::mat4(1), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1), t.localScale());
    return t.parent() == nullptr ? local : freshWorld(*t.parent()) * local;
}
// Scale takes no part here. The product is normalized at each level below the root, and the root's
// own rotation is used as it stands; both matter to the exact comparison.
glm::quat freshRotation(const engine::Transform& t) {
    return t.parent() == nullptr ? t.localRotation()
                                 : glm::normalize(freshRotation(*t.parent()) * t.localRotation());
}

TEST_F(TransformTest, CachedWorldValuesAreExactlyTheFreshOnesAfterEveryKindOfChange) {
    // Moves keep the world rotations below and a parent's inverse is kept for its children: each
    // kept value must be the very one computing it afresh gives, whatever changed and where.
    auto& root = engine().createObject("root").transform();
    auto& mid = engine().createObject("mid").transform();
    auto& leaf = engine().createObject("leaf").transform();
    mid.setParent(&root);
    leaf.setParent(&mid);
    root.setRotation(engine::Transform::fromEuler({10, 33, -7}));
    mid.setLocalRotation(engine::Transform::fromEuler({-21, 4, 70}));
    mid.setLocalPosition({1.5f, -2, 0.25f});
    leaf.setLocalRotation(engine::Transform::fromEuler({5, 190, 12}));
    const glm::vec3 target{3.1f, 0.7f, -12.4f};
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes pile up on the same three transforms, so their order counts: the entry under the
    // scaled root needs the one before it. The word "placed" in a name also switches on the local
    // position check below, so use it just for entries that end by placing the leaf at target.
    const std::vector<Change> changes{
        {"root moved",
         [&] {
             root.setPosition({4, 1, 9});
         }},
        {"leaf placed in the world", [&] { leaf.setPosition(target); }},
        {"mid moved, leaf placed again",
         [&] {
             // The leaf was placed before this, so an inverse of mid's matrix may already be kept;
             // placing it again must use the one for mid's new position.
             mid.setLocalPosition({-3, 0.5f, 7});
             leaf.setPosition(target);
         }},
        {"leaf turned in the world after a move",
         [&] {
             // A move changes no rotation, so the turn that follows may use kept world rotations,
             // and they must still be right.
             root.translate({0, 0, 2});
             leaf.rotate({0, 1, 0}, 17, engine::Space::World);
         }},
        {"mid turned",
         [&] {
             mid.rotate({1, 0, 0}, 33, engine::Space::Self);
         }},
        {"root scaled",
         [&] {
             // Uneven scale above turned children shears them, so their world matrix is no longer
             // just a move, a turn and a scale. Matrix and rotation are therefore checked each on
             // its own.
             root.setLocalScale({2, 0.5f, 3});
         }},
        {"leaf placed under the scaled root", [&] { leaf.setPosition(target); }},
        {"root turned, mid moved",
         [&] {
             root.setLocalRotation(engine::Transform::fromEuler({0, -40, 3}));
             mid.translate({1, 1, 1});
         }},
        {"leaf turned in the world",
         [&] {
             leaf.rotate({0.3f, 1, 0}, -55, engine::Space::World);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        (void)leaf.localToWorld(); // the caches are filled before the change
        change.apply();
        // The leaf is read first, while nothing has yet asked its parents for their new values, so
        // the read must bring the whole chain up to date by itself.
        for (engine::Transform* t : {&leaf, &root, &mid}) {
            SCOPED_TRACE(t->gameObject().name());
            EXPECT_EQ(t->localToWorld(), freshWorld(*t));
            const glm::quat a = t->rotation();
            const glm::quat b = freshRotation(*t);
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w);
        }
        // Takes target into mid's space; the 1 as fourth component lets the translation count.
        const glm::vec3 local = glm::vec3(glm::inverse(freshWorld(mid)) * glm::vec4(target, 1));
        if (std::string(change.what).find("placed") != std::string::npos) {
            EXPECT_EQ(leaf.localPosition(), local);
        }
    }
}

TEST_F(TransformTest, ReparentingKeepsWorldValuesWhenAsked) {
    engine::GameObject& a = engine().createObject("a");
    engine::GameObject& b = engine().createObject("b");
    a.transform().setPosition({5, 0, 0});
    b.transform().setPosition({1, 2, 3});
    b.transform().setParent(&a.transform(), true);
    expectNear(b.transform().position(), {1, 2, 3});
    // With true the world position stays and the local one is worked out: 1 - 5 = -4 in x.
    expectNear(b.transform().localPosition(), {-4, 2, 3});
    b.transform().setParent(nullptr, false);
    // With false the local values stay, so without a parent the old local position becomes the
    // world one.
    expectNear(b.transform().position(), {-4, 2, 3});
    EXPECT_EQ(b.parent(), nullptr);
    // Once detached, b is a root again beside a.
    EXPECT_EQ(engine().activeScene().roots().size(), 2U);
}

TEST_F(TransformTest, LookAtAndEulerRoundTrip) {
    engine::GameObject& o = engine().createObject("o");
    o.transform().setPosition({0, 0, 0});
    o.transform().lookAt(glm::vec3(0, 0, -5));
    // The point lies along -z, half a turn from the unturned forward, +z; forward has length 1
    // whatever the distance.
    expectNear(o.transform().forward(), {0, 0, -1});
    // 270 must be read back as 270, not as the equal turn of -90.
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 0)}) {
        o.transform().setEulerAngles(e);
        expectNear(o.transform().eulerAngles(), e);
    }
    o.transform().setEulerAngles({0, 0, 0});
    // No space is named, and none is needed: from zero rotation the object's own axes and the
    // world's are the same.
    o.transform().rotate({0, 1, 0}, 90);
    expectNear(o.transform().right(), {0, 0, -1});
}

TEST_F(TransformTest, SlerpGoesHalfWay) {
    const glm::quat a = engine::Transform::fromEuler({0, 0, 0});
    const glm::quat b = engine::Transform::fromEuler({0, 90, 0});
    EXPECT_NEAR(engine::Transform::angle(a, engine::Transform::slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    // The last argument is a step in degrees, not a fraction as in slerp: 10 of the 90 degrees
    // between a and b.
    EXPECT_NEAR(engine::Transform::angle(a, engine::Transform::rotateTowards(a, b, 10)), 10.0f, 1e-3f);
}

} // namespace
