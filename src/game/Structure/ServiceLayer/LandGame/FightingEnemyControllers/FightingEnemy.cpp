#include "Structure/ServiceLayer/LandGame/FightingEnemyControllers/FightingEnemy.h"

#include "Structure/CoreLayer/Interfaces/NotImplementedError.h"

#include "engine/Registry.h"
#include "engine/Time.h"

#include <glm/glm.hpp>

namespace Structure::ServiceLayer::LandGame::FightingEnemyControllers {

void registerFightingEnemy(engine::ComponentRegistry& types) {
    types.add<FightingEnemy>("FightingEnemy");
}

using CoreLayer::Interfaces::NotImplementedError;

void FightingEnemy::onCreate() {
    _model.reset(gameObject().getComponent<CoreLayer::Models::FightingEnemyModel>());
    CoreLayer::Models::FightingEnemyModel* model = _model.get();
    create(*this, model, model != nullptr ? &model->CurrentSpeed : nullptr);
}

void FightingEnemy::onStart() {
    countSpawn(*this);
    Accelerate(RegularSpeed(), kStartUpSeconds, {});
}

void FightingEnemy::onUpdate() {
    INavigatable* station = _navigatableSpeedPind.get();
    engine::GameObject* stationObject = station != nullptr ? station->GetGameObject() : nullptr;
    if (stationObject == nullptr) {
        hold(*this, CurrentSpeed());
        return;
    }
    if (auto* c = census()) c->StationHeld(engine::Time::deltaTime());
    const float distance = glm::distance(transform().position(), stationObject->transform().position());
    if (distance > _pindingSpace) {
        _stationVelocity = station->RegularSpeed() - kStationSpeedBand;
        _stationVelocitySet = true;
    } else if (distance < _pindingSpace) {
        _stationVelocity = station->RegularSpeed() + kStationSpeedBand;
        _stationVelocitySet = true;
    }
    // Exactly at the distance the velocity stays as it was.
    hold(*this, _stationVelocitySet ? _stationVelocity : CurrentSpeed());
}

void FightingEnemy::PindSpeed(INavigatable* navigatable, float space) {
    if (auto* c = census();
        c != nullptr && navigatable != nullptr && navigatable != _navigatableSpeedPind.get())
        c->FightingEnemyCaughtCar();
    _navigatableSpeedPind.reset(navigatable);
    _pindingSpace = space;
}

float FightingEnemy::InitialSpeed() const {
    return _model ? _model->InitialSpeed : 0.0f;
}
void FightingEnemy::InitialSpeed(float value) {
    if (_model) _model->InitialSpeed = value;
}
float FightingEnemy::RegularSpeed() const {
    return _model ? _model->RegularSpeed : 0.0f;
}
void FightingEnemy::RegularSpeed(float value) {
    if (_model) _model->RegularSpeed = value;
}
float FightingEnemy::MaxSpeed() const {
    return _model ? _model->MaxSpeed : 0.0f;
}
void FightingEnemy::MaxSpeed(float value) {
    if (_model) _model->MaxSpeed = value;
}
float FightingEnemy::SuperMaxSpeed() const {
    return _model ? _model->SupermaxSpeed : 0.0f;
}
void FightingEnemy::SuperMaxSpeed(float value) {
    if (_model) _model->SupermaxSpeed = value;
}

void FightingEnemy::Accelerate(float speed, float seconds, const engine::Action& /*afterAcelerationAction*/) {
    accelerate(*this, speed, seconds);
}

void FightingEnemy::TurnLeft() {
    throw NotImplementedError();
}
void FightingEnemy::TurnRight() {
    throw NotImplementedError();
}
bool FightingEnemy::CanAccelerate() const {
    throw NotImplementedError();
}
void FightingEnemy::Flay(float /*seconds*/) {
    throw NotImplementedError();
}
void FightingEnemy::Land(float /*seconds*/) {
    throw NotImplementedError();
}
bool FightingEnemy::CanFlay() const {
    throw NotImplementedError();
}
bool FightingEnemy::CanLand() const {
    throw NotImplementedError();
}
void FightingEnemy::AddAfterFlayingAction(const engine::Action& /*action*/) {
    throw NotImplementedError();
}
void FightingEnemy::RemoveAfterFlayingAction(const engine::Action& /*action*/) {
    throw NotImplementedError();
}
void FightingEnemy::AddAfterLandingAction(const engine::Action& /*action*/) {
    throw NotImplementedError();
}
void FightingEnemy::RemoveAfterLandingAction(const engine::Action& /*action*/) {
    throw NotImplementedError();
}

} // namespace Structure::ServiceLayer::LandGame::FightingEnemyControllers
