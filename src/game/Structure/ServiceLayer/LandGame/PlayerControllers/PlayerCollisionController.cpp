#include "Structure/ServiceLayer/LandGame/PlayerControllers/PlayerCollisionController.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"
#include "Structure/CoreLayer/Interfaces/Objects/IEnemy.h"
#include "Structure/CoreLayer/Interfaces/Objects/IFightingEnemy.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::PlayerControllers {

void registerPlayerCollisionController(engine::ComponentRegistry& types) {
    types.add<PlayerCollisionController>("PlayerCollisionController");
}

namespace {
constexpr float kVehicleHit = 5;
constexpr float kProjectileHit = 2;

template <class Contract>
Contract* onRoot(engine::GameObject& other, const char* contract, const char* tag) {
    auto* found = other.root().getComponent<Contract>();
    if (found == nullptr)
        engine::log().error("the object {} is tagged \"{}\" but its root has no {}",
                            Structure::ContentFiles::Object(other), tag, contract);
    return found;
}
} // namespace

void PlayerCollisionController::onCreate() {
    _playerCar.reset(gameObject().root().getComponent<CoreLayer::Interfaces::Objects::IPlayer>());
    if (!_playerCar)
        engine::log().error("the collision controller {} has no car at its root",
                            Structure::ContentFiles::Object(gameObject()));
}

void PlayerCollisionController::onTriggerEnter(engine::Collider& other) {
    auto* car = _playerCar.get();
    if (car == nullptr) return;
    engine::GameObject& object = other.gameObject();

    using Census = CoreLayer::Helpers::Census;
    Census* census = car->GameFactory() != nullptr ? car->GameFactory()->RunCensus() : nullptr;
    // Each tag is tested on its own, in this order.
    if (object.compareTag("enemyCar")) {
        if (census != nullptr) census->CarHit("ramming");
        car->DecreaseHealth(kVehicleHit);
        // The enemy goes even when the car is protected: only the car's damage is suppressed.
        if (auto* enemy = onRoot<CoreLayer::Interfaces::Objects::IEnemy>(object, "IEnemy", "enemyCar")) {
            const Census::CauseScope cause(census, Census::Cause::Rammed);
            enemy->Destroy(true);
        }
    }
    if (object.compareTag("fightingEnemyCar")) {
        if (census != nullptr) census->CarHit("ramming");
        car->DecreaseHealth(kVehicleHit);
        if (auto* enemy = onRoot<CoreLayer::Interfaces::Objects::IFightingEnemy>(object, "IFightingEnemy",
                                                                                 "fightingEnemyCar")) {
            const Census::CauseScope cause(census, Census::Cause::Rammed);
            enemy->Destroy(true);
        }
    }
    if (object.compareTag("barrier")) {
        if (census != nullptr) census->CarHit("barrier");
        car->Destroy(true);
    }
    if (object.compareTag("enemyProjectile")) {
        if (census != nullptr) census->CarHit("enemyProjectile");
        car->DecreaseHealth(kProjectileHit);
    }
    // A coin already taken (two contacts before it goes at the end of the frame) counts once.
    if (object.compareTag("goldenCoin") && !object.pendingDestroy()) {
        if (auto* game = car->GameFactory()) {
            game->IncreaseCoinsCounter(1);
        } else {
            engine::log().error("the car {} picked up a coin but has no game controller",
                                Structure::ContentFiles::Object(gameObject()));
        }
        engine().destroy(&object);
    }
    if (object.compareTag("deadLine")) car->PlayerISWon();
    if (object.compareTag("deadLine2")) car->PlayerIsFinish();
}

} // namespace Structure::ServiceLayer::LandGame::PlayerControllers
