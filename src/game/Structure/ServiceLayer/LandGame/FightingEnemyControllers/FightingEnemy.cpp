/*
 * Chooses the enemy's velocity each frame: its own speed while it has no station vehicle,
 * otherwise one 25 below or above that vehicle's regular speed, depending on distance. PindSpeed
 * sets the vehicle and the spacing that onUpdate works from. The census, when there is one, is
 * told of each newly set station and of the frame time spent on it.
 */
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

void FightingEnemy::onUpdate() {
    INavigatable* station = _navigatableSpeedPind.get();
    engine::GameObject* stationObject = station != nullptr ? station->GetGameObject() : nullptr;
    if (stationObject == nullptr) {
        hold(*this, CurrentSpeed());
        return;
    }
    if (auto* c = census()) c->StationHeld(engine::Time::deltaTime());
    const float distance = glm::distance(transform().position(), stationObject->transform().position());
    // The distance has no sign, so slowing down closes the gap only while the enemy is ahead. With
    // a regular speed of 100 and a spacing of 40, a distance of 50 gives 75 and a distance of 30
    // gives 125.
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
    // Compared before the reset below overwrites the old station. Setting the same vehicle again
    // changes only the spacing and is not counted, and null releases the enemy without a count.
    if (auto* c = census();
        c != nullptr && navigatable != nullptr && navigatable != _navigatableSpeedPind.get())
        c->FightingEnemyCaughtCar();
    _navigatableSpeedPind.reset(navigatable);
    _pindingSpace = space;
}

void FightingEnemy::Flay(float /*seconds*/) {
    throw NotImplementedError();
}
void FightingEnemy::Land(float /*seconds*/) {
    throw NotImplementedError();
}
// The queries throw too, so a caller cannot use them to find out whether flying is supported.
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
