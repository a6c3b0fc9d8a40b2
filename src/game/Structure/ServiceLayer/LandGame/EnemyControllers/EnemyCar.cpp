#include "Structure/ServiceLayer/LandGame/EnemyControllers/EnemyCar.h"

#include "Structure/CoreLayer/Interfaces/NotImplementedError.h"

#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::EnemyControllers {

void registerEnemyCar(engine::ComponentRegistry& types) {
    types.add<EnemyCar>("EnemyCar");
}

using CoreLayer::Interfaces::NotImplementedError;

void EnemyCar::onCreate() {
    _model.reset(gameObject().getComponent<CoreLayer::Models::EnemyModel>());
    CoreLayer::Models::EnemyModel* model = _model.get();
    create(*this, model, model != nullptr ? &model->CurrentSpeed : nullptr);
}

void EnemyCar::onStart() {
    countSpawn(*this);
    Accelerate(RegularSpeed(), kStartUpSeconds, {});
}

void EnemyCar::onUpdate() {
    hold(*this, CurrentSpeed());
}

float EnemyCar::InitialSpeed() const {
    return _model ? _model->InitialSpeed : 0.0f;
}
void EnemyCar::InitialSpeed(float value) {
    if (_model) _model->InitialSpeed = value;
}
float EnemyCar::RegularSpeed() const {
    return _model ? _model->RegularSpeed : 0.0f;
}
void EnemyCar::RegularSpeed(float value) {
    if (_model) _model->RegularSpeed = value;
}
float EnemyCar::MaxSpeed() const {
    return _model ? _model->MaxSpeed : 0.0f;
}
void EnemyCar::MaxSpeed(float value) {
    if (_model) _model->MaxSpeed = value;
}
float EnemyCar::SuperMaxSpeed() const {
    return _model ? _model->SupermaxSpeed : 0.0f;
}
void EnemyCar::SuperMaxSpeed(float value) {
    if (_model) _model->SupermaxSpeed = value;
}

void EnemyCar::TurnLeft() {
    throw NotImplementedError();
}
void EnemyCar::TurnRight() {
    throw NotImplementedError();
}
bool EnemyCar::CanAccelerate() const {
    throw NotImplementedError();
}

void EnemyCar::Accelerate(float speed, float seconds, const engine::Action& /*afterAcelerationAction*/) {
    accelerate(*this, speed, seconds);
}

} // namespace Structure::ServiceLayer::LandGame::EnemyControllers
