#pragma once
// A small arena for guns, enemies and rockets: the game's content (projectiles, explosions, the
// coin group) with vehicles built from inline templates, driven by frames of 0.02 s (one physics
// step each).

#include "Structure/CoreLayer/Helpers/CenterPoint.h"
#include "Structure/CoreLayer/Interfaces/Helpers/INavigatable.h"
#include "Structure/Globals.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/ExplosionController.h"

#include "GameStandIns.h"

#include "EngineFixture.h"

#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Physics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fight_test {

constexpr double kFrame = 0.02;

/// Counts the colliders with a given tag that enter a trigger on its object.
class HitRecorder : public engine::Component {
public:
    std::string tag = "smallProjectile";
    int hits = 0;
    void onTriggerEnter(engine::Collider& other) override {
        if (other.gameObject().compareTag(tag)) ++hits;
    }
};

/// A vehicle to hold station on: only its cruising speed matters.
class StationCar : public engine::Component, public game_support::NavigatableStub {
public:
    float regular = 300;
    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }
    [[nodiscard]] float RegularSpeed() const override { return regular; }
};

/// Takes damage and counts it (a rocket's target).
class DamageRecorder : public engine::Component, public game_support::HealthStub {
public:
    int decreases = 0;
    float taken = 0;
    void DecreaseHealth(float value) override {
        ++decreases;
        taken += value;
    }
};

class FightFixture : public testing_support::EngineFixture {
protected:
    FightFixture() : EngineFixture(ROADBLITZ_CONTENT_DIR) {
        Structure::ServiceLayer::LandGame::Environment::Controllers::ExplosionController::LoadExplosions(
            engine().resources(), Structure::Globals::LandGameExplosions);
    }

    /// A clone of an inline template at a position.
    engine::GameObject& Spawn(const std::string& json, const glm::vec3& at = glm::vec3(0)) {
        templates_.push_back(engine::loadTemplateText(json, "inline", engine().resources()));
        return engine().instantiate(*templates_.back(), at, glm::quat(1, 0, 0, 0));
    }

    /// A clone of a content template.
    engine::GameObject& SpawnContent(const std::string& path, const glm::vec3& at = glm::vec3(0)) {
        engine::GameObject* t = engine().resources().load(path);
        if (t == nullptr) throw std::runtime_error("no template at " + path);
        return engine().instantiate(*t, at, glm::quat(1, 0, 0, 0));
    }

    /// A standing vehicle: a body at the root, a 2 x 1.5 x 4 trigger on a child tagged `tag`, and
    /// (unless told otherwise) a CenterPoint 0.75 up.
    engine::GameObject& Vehicle(const std::string& name, const std::string& tag, const glm::vec3& at,
                                bool centerPoint = true) {
        engine::GameObject& root = engine().createObject(name);
        root.setTag(tag);
        root.transform().setPosition(at);
        root.addComponent<engine::Rigidbody>();
        engine::GameObject& collision = engine().createObject(name + " Collision");
        collision.setTag(tag);
        collision.transform().setParent(&root.transform(), false);
        auto& box = collision.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 1.5f, 4};
        box.center = {0, 0.75f, 0};
        if (centerPoint) {
            engine::GameObject& marker = engine().createObject(name + " CenterPoint");
            marker.transform().setParent(&root.transform(), false);
            marker.transform().setLocalPosition({0, 0.75f, 0});
            marker.addComponent<Structure::CoreLayer::Helpers::CenterPoint>();
        }
        return root;
    }

    long long Cloned(const std::string& tag) {
        const auto& all = engine().instantiatedByTag();
        auto it = all.find(tag);
        return it == all.end() ? 0 : it->second;
    }

    /// Live objects in the active scene with this name.
    int Alive(const std::string& name) {
        int n = 0;
        std::vector<engine::GameObject*> stack = engine().activeScene().roots();
        while (!stack.empty()) {
            engine::GameObject* o = stack.back();
            stack.pop_back();
            if (o->name() == name && !o->pendingDestroy()) ++n;
            for (engine::GameObject* c : o->children())
                stack.push_back(c);
        }
        return n;
    }

    /// Runs frames until `seconds` of game time have passed.
    void Run(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    std::vector<std::unique_ptr<engine::GameObject>> templates_;
};

} // namespace fight_test
