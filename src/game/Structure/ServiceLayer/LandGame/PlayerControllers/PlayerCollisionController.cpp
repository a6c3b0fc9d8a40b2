#include "Structure/ServiceLayer/LandGame/PlayerControllers/PlayerCollisionController.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/Helpers/Census.h"
#include "Structure/CoreLayer/Helpers/OpponentKinds.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"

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

using CoreLayer::Helpers::Census;
using CoreLayer::Helpers::OpponentKind;
using CoreLayer::Helpers::PlayerHit;

/// What an opponent does to the car, by its row: a rammed vehicle hurts the car and goes (even
/// when the car is protected: only the car's damage is suppressed), a barrier wrecks the car, the
/// enemies' fire hurts it.
void meet(CoreLayer::Interfaces::Objects::IPlayer& car, engine::GameObject& object, const OpponentKind& kind,
          Census* census) {
    switch (kind.hitsPlayer) {
    case PlayerHit::None:
        return;
    case PlayerHit::Ram:
        if (census != nullptr) census->CarHit("ramming");
        car.DecreaseHealth(kVehicleHit);
        if (auto* vehicle = CoreLayer::Helpers::ContractOnRoot(object, kind)) {
            const Census::CauseScope cause(census, Census::Cause::Rammed);
            vehicle->Destroy(true);
        }
        return;
    case PlayerHit::Wreck:
        if (census != nullptr) census->CarHit(kind.tag);
        car.Destroy(true);
        return;
    case PlayerHit::Shot:
        if (census != nullptr) census->CarHit(kind.tag);
        car.DecreaseHealth(kProjectileHit);
        return;
    }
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

    Census* census = car->GameFactory() != nullptr ? car->GameFactory()->RunCensus() : nullptr;
    if (const auto* kind = CoreLayer::Helpers::OpponentKinds::table().find(object.tag()))
        meet(*car, object, *kind, census);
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
