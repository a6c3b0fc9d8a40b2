#include "Structure/ServiceLayer/LandGame/Environment/Objects/MoverCoin.h"

#include "Structure/CoreLayer/Helpers/CenterPoint.h"

#include "engine/Fields.h"
#include "engine/Registry.h"
#include "engine/Time.h"

#include <glm/glm.hpp>

#include <limits>

namespace Structure::ServiceLayer::LandGame::Environment::Objects {

void registerMoverCoin(engine::ComponentRegistry& types) {
    types.add<MoverCoin>("MoverCoin");
}

namespace {

constexpr float kLeadLossPerSecond = 500;
constexpr float kLeadSnap = 3;
constexpr float kDropPerSecond = 200;
constexpr float kCloseInZ = 20;

/// `from` moved straight towards `to` by at most `maxDelta` (no overshoot; any huge step arrives).
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxDelta) {
    const glm::vec3 d = to - from;
    const float distance = glm::length(d);
    if (distance <= maxDelta || distance == 0) return to;
    return from + d / distance * maxDelta;
}

} // namespace

void MoverCoin::describe(engine::FieldVisitor& v) {
    v.field("JumpBeforeMove", JumpBeforeMove);
}

void MoverCoin::MoveToTarget() {
    engine::GameObject* target = _target.get();
    if (target == nullptr) return; // nothing to fly to
    const glm::vec3 here = transform().position();
    // A zero flight time would give an infinite speed; the coin then arrives at once.
    _movingSpeed = _movingTime > 0 ? glm::distance(here, target->transform().position()) / _movingTime
                                   : std::numeric_limits<float>::max();
    if (auto* marker = target->getComponentInChildren<CoreLayer::Helpers::CenterPoint>()) {
        target = &marker->gameObject();
        _target.reset(target);
    }
    _zDistance = glm::distance(target->transform().position(), here);
    _moveToTarget = true;
}

void MoverCoin::onUpdate() {
    if (!_moveToTarget) return;
    engine::GameObject* target = _target.get();
    if (target == nullptr) return; // the target is gone (scene unloading): stay where we are
    const float ft = float(engine::Time::deltaTime());

    _zDistance = _zDistance > kLeadSnap ? _zDistance - kLeadLossPerSecond * ft : 0;
    JumpBeforeMove = JumpBeforeMove > 0 ? JumpBeforeMove - kDropPerSecond * ft : 0;

    const glm::vec3 targetPosition = target->transform().position();
    const glm::vec3 here = transform().position();
    if (here.z <= targetPosition.z + kCloseInZ) {
        // Doubling every frame would overflow to infinity within seconds; the cap is already
        // far beyond any distance on the road.
        constexpr float kMax = std::numeric_limits<float>::max() / 2;
        _movingSpeed = _movingSpeed < kMax ? _movingSpeed * 2 : kMax * 2;
    }
    const glm::vec3 p = MoveTowards(here, targetPosition, _movingSpeed * ft);
    transform().setPosition({p.x, targetPosition.y + JumpBeforeMove, targetPosition.z + _zDistance});
}

} // namespace Structure::ServiceLayer::LandGame::Environment::Objects
