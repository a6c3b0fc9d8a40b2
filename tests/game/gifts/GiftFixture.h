#pragma once
// A car on five lanes (the player tests' level) and car gifts given to it the way the gift
// generator gives them: cloned as a child of the car from a template (inline or from the content
// folder), a counting finished callback registered, then Consume. Frames of 0.02 s, one physics
// step each.

#include "PlayerFixture.h"

#include "Structure/CoreLayer/Helpers/CenterPoint.h"
#include "Structure/CoreLayer/Interfaces/Objects/IBarrier.h"
#include "Structure/CoreLayer/Interfaces/Objects/ICarGift.h"
#include "Structure/CoreLayer/Interfaces/Objects/IGiftProgress.h"

#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gifts_test {

using namespace player_test;
namespace Objects = Structure::CoreLayer::Interfaces::Objects;

/// Destruction as a barrier records it (the object stays, so the test can look at it).
class RecordingBarrier final : public engine::Component, public virtual Objects::IBarrier {
public:
    int destroyed = 0;
    int exploded = 0;
    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }
    [[nodiscard]] bool CanDestroy() const override { return true; }
    void CanDestroy(bool /*value*/) override {}
    void Destroy(bool explosion) override {
        ++destroyed;
        if (explosion) ++exploded;
    }
};

/// An enemy car that a rocket's 100 points of damage destroy.
class FragileEnemy final : public engine::Component,
                           public game_support::NavigatableStub,
                           public virtual Objects::IEnemy {
public:
    int hits = 0;
    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }
    [[nodiscard]] bool CanDestroy() const override { return true; }
    void CanDestroy(bool /*value*/) override {}
    void Destroy(bool /*explosion*/) override { engine().destroy(&gameObject()); }
    void IncreaseHealth(float /*value*/) override {}
    void DecreaseHealth(float value) override {
        ++hits;
        if (value >= 100) Destroy(true);
    }
    [[nodiscard]] Structure::CoreLayer::Interfaces::Controllers::IGameController*
    GameController() const override {
        return nullptr;
    }
    void GameController(Structure::CoreLayer::Interfaces::Controllers::IGameController* /*value*/) override {}
    [[nodiscard]] bool BarrierPassingPermission() const override { return true; }
    void BarrierPassingPermission(bool /*value*/) override {}
};

/// A gift template of one component type with a trigger enclosing the car.
inline std::string giftTemplate(const std::string& type) {
    return R"({ "name": "Gift", "tag": "testGift", "components": [ { "type": ")" + type +
           R"(" }, { "type": "BoxCollider", "isTrigger": true, "size": [3, 2.4, 5.6], "center": [0, 0.7, 0.4] } ] })";
}

class GiftFixture : public PlayerFixture {
protected:
    /// Clones the gift onto the car, registers the finished counter and consumes it.
    Objects::ICarGift* give(const std::string& typeOrTemplate) {
        const std::string json =
            typeOrTemplate.front() == '{' ? typeOrTemplate : giftTemplate(typeOrTemplate);
        giftTemplates.push_back(engine::loadTemplateText(json, "gift template", engine().resources()));
        return give(*giftTemplates.back());
    }
    Objects::ICarGift* give(const engine::GameObject& source) {
        engine::GameObject& clone = engine().instantiate(source, &car->GetGameObject()->transform());
        gift = clone.getComponent<Objects::ICarGift>();
        EXPECT_NE(gift, nullptr);
        if (gift == nullptr) return nullptr;
        giftObject.reset(&clone);
        gift->AddConsumingFinishedAction(finished.action());
        gift->Consume();
        return gift;
    }

    /// An enemy car driving at the car's speed `ahead` units in front of it, with its aim point.
    engine::GameObject& enemyAhead(float ahead, float x = 4) {
        engine::GameObject& e = engine().createObject("Enemy" + std::to_string(enemies++));
        e.setTag("enemyCar");
        e.transform().setPosition({x, 0, carPosition().z + ahead});
        e.addComponent<FragileEnemy>();
        auto& body = e.addComponent<engine::Rigidbody>();
        body.isKinematic = true;
        body.velocity = {0, 0, car->CurrentSpeed()};
        e.addComponent<engine::BoxCollider>().isTrigger = true;
        engine::GameObject& aim = engine().createObject("Aim");
        aim.transform().setParent(&e.transform(), false);
        aim.transform().setLocalPosition({0, 0.7f, 0});
        aim.addComponent<Structure::CoreLayer::Helpers::CenterPoint>();
        return e;
    }
    /// Keeps an enemy ahead of the car for the rockets and guns (call every frame).
    void keepAnEnemyAhead() {
        bool ahead = false;
        for (engine::GameObject* e : engine().findAllWithTag("enemyCar")) {
            if (e->pendingDestroy()) continue;
            if (e->transform().position().z < carPosition().z + 20) {
                engine().destroy(e); // passed: the road clears it
            } else {
                ahead = true;
            }
        }
        if (!ahead) enemyAhead(150, (enemies % 2) ? 4.f : -4.f);
    }

    [[nodiscard]] bool giftGone() const { return !giftObject || giftObject->pendingDestroy(); }
    [[nodiscard]] double now() const { return engine::Time::time(); }
    void stepSeconds(double seconds) { step(static_cast<int>(seconds / kFrame + 0.5)); }

    /// An object with a collider where the car's trigger will be after the next physics step.
    engine::GameObject& ahead(const std::string& tag, float dz = 0) {
        engine::GameObject& o = engine().createObject("Other " + tag);
        o.setTag(tag);
        o.transform().setPosition(carPosition() + body().velocity * float(kFrame) + glm::vec3(0, 0.7f, dz));
        if (tag == "enemyCar") o.addComponent<RecordingEnemyCar>();
        if (tag == "fightingEnemy") o.addComponent<RecordingFightingEnemy>();
        if (tag == "barrier") o.addComponent<RecordingBarrier>();
        o.addComponent<engine::BoxCollider>();
        return o;
    }

    int enemies = 0;
    Objects::ICarGift* gift = nullptr;
    engine::Ref<engine::GameObject> giftObject;
    Counter finished;
    std::vector<std::unique_ptr<engine::GameObject>> giftTemplates;
};

} // namespace gifts_test
