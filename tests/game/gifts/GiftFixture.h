#pragma once
// A car on five lanes (the player tests' level) and car gifts given to it the way the gift
// generator gives them: cloned as a child of the car from a template (inline or from the content
// folder), a counting finished callback registered, then Consume. Frames of 0.02 s, one physics
// step each.

#include "../player/PlayerFixture.h"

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

    Objects::ICarGift* gift = nullptr;
    engine::Ref<engine::GameObject> giftObject;
    Counter finished;
    std::vector<std::unique_ptr<engine::GameObject>> giftTemplates;
};

} // namespace gifts_test
