#include "EngineFixture.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

namespace {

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
    expectNear(child.transform().position(), {12, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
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
                if (parentMoved)
                    root.transform().setLocalRotation(engine::Transform::fromEuler({11, 34, -6}));
            }
            const glm::vec3 axis{0.2f, 1, -0.4f};
            const glm::vec3 euler{3, 17, -9};
            engine::Transform& turned = chains[0]->transform();
            engine::Transform& byMatrix = chains[1]->transform();
            for (int step = 0; step < 3; ++step) {
                const glm::quat q =
                    viaEuler ? engine::Transform::fromEuler(euler) : engine::Transform::angleAxis(7.5f, axis);
                // Both world rotations read through the world matrices.
                const glm::quat before = byMatrix.rotation();
                const glm::quat parent = byMatrix.parent()->rotation();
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

TEST_F(TransformTest, ReparentingKeepsWorldValuesWhenAsked) {
    engine::GameObject& a = engine().createObject("a");
    engine::GameObject& b = engine().createObject("b");
    a.transform().setPosition({5, 0, 0});
    b.transform().setPosition({1, 2, 3});
    b.transform().setParent(&a.transform(), true);
    expectNear(b.transform().position(), {1, 2, 3});
    expectNear(b.transform().localPosition(), {-4, 2, 3});
    b.transform().setParent(nullptr, false);
    expectNear(b.transform().position(), {-4, 2, 3});
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_EQ(engine().activeScene().roots().size(), 2U);
}

TEST_F(TransformTest, LookAtAndEulerRoundTrip) {
    engine::GameObject& o = engine().createObject("o");
    o.transform().setPosition({0, 0, 0});
    o.transform().lookAt(glm::vec3(0, 0, -5));
    expectNear(o.transform().forward(), {0, 0, -1});
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 0)}) {
        o.transform().setEulerAngles(e);
        expectNear(o.transform().eulerAngles(), e);
    }
    o.transform().setEulerAngles({0, 0, 0});
    o.transform().rotate({0, 1, 0}, 90);
    expectNear(o.transform().right(), {0, 0, -1});
}

TEST_F(TransformTest, SlerpGoesHalfWay) {
    const glm::quat a = engine::Transform::fromEuler({0, 0, 0});
    const glm::quat b = engine::Transform::fromEuler({0, 90, 0});
    EXPECT_NEAR(engine::Transform::angle(a, engine::Transform::slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(engine::Transform::angle(a, engine::Transform::rotateTowards(a, b, 10)), 10.0f, 1e-3f);
}

} // namespace
