/*
 * Steers a projectile by its rotation and turns that rotation into body velocity. Every change of
 * speed or heading ends in applyVelocity, so the body follows without waiting for the next physics
 * step. A contact with a listed tag then ends the flight.
 */
#include "Structure/ServiceLayer/LandGame/GunsControllers/ProjectileMover.h"

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Time.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace Structure::ServiceLayer::LandGame::GunsControllers {

void registerProjectileAim(engine::ComponentRegistry& types) {
    types.add<ProjectileAim>("ProjectileAim");
}
void registerProjectileMover(engine::ComponentRegistry& types) {
    types.add<ProjectileMover>("ProjectileMover");
}

void ProjectileAim::describe(engine::FieldVisitor& v) {
    v.field("TurnRate", TurnRate);
}

void ProjectileMover::describe(engine::FieldVisitor& v) {
    v.field("Speed", Speed);
    v.field("HitTags", HitTags);
}

void ProjectileMover::onCreate() {
    _body.reset(gameObject().getComponent<engine::Rigidbody>());
    if (!_body) _body.reset(&gameObject().addComponent<engine::Rigidbody>());
    // A speed set before the body was known is only stored in Speed; it takes effect here.
    applyVelocity();
}

void ProjectileMover::SetSpeed(float speed) {
    Speed = speed;
    applyVelocity();
}

void ProjectileMover::SetTarget(engine::GameObject* target, ProjectileAim* aim) {
    _target.reset(target);
    // Without an aim, or with a negative rate, the rate is 0 and onFixedUpdate leaves the heading
    // alone.
    _turnRate = aim != nullptr ? std::max(aim->TurnRate, 0.0f) : 0.0f;
    if (target != nullptr) {
        const glm::vec3 to = target->transform().position() - transform().position();
        // Below about 0.0001 units there is no usable direction, so the current heading is kept.
        if (glm::dot(to, to) > 1e-8f)
            transform().setRotation(engine::Transform::lookRotation(glm::normalize(to)));
    }
    applyVelocity();
}

void ProjectileMover::onFixedUpdate() {
    if (_turnRate > 0) {
        if (engine::GameObject* target = _target.get()) {
            const glm::vec3 to = target->transform().position() - transform().position();
            if (glm::dot(to, to) > 1e-8f) {
                const glm::quat want = engine::Transform::lookRotation(glm::normalize(to));
                // The turn is capped per step: a rate of 90 with a 0.02 s step allows at most 1.8
                // degrees.
                transform().setRotation(engine::Transform::rotateTowards(
                    transform().rotation(), want, _turnRate * static_cast<float>(engine::Time::deltaTime())));
            }
        }
    }
    applyVelocity();
}

void ProjectileMover::applyVelocity() {
    if (engine::Rigidbody* body = _body.get()) body->velocity = transform().forward() * Speed;
}

void ProjectileMover::onTriggerEnter(engine::Collider& other) {
    // The object lives on until the end of the frame, so further contacts in that time must not
    // count as new hits.
    if (_hit) return;
    const std::string& tag = other.gameObject().tag();
    if (std::find(HitTags.begin(), HitTags.end(), tag) == HitTags.end()) return;
    _hit = true;
    engine().destroy(&gameObject());
}

} // namespace Structure::ServiceLayer::LandGame::GunsControllers
