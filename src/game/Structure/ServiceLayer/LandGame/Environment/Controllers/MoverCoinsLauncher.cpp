/*
 * Gathers the coins below its object on creation and starts them flying, either detached from a
 * group that is then destroyed or still inside one that stays.
 */
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/MoverCoinsLauncher.h"

#include "engine/Engine.h"
#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::Environment::Controllers {

void registerMoverCoinsLauncher(engine::ComponentRegistry& types) {
    types.add<MoverCoinsLauncher>("MoverCoinsLauncher");
}

void MoverCoinsLauncher::onCreate() {
    _moverCoins.clear();
    for (Objects::MoverCoin* coin : gameObject().getComponentsInChildren<Objects::MoverCoin>(true))
        _moverCoins.emplace_back(coin);
}

void MoverCoinsLauncher::Launch(engine::GameObject* target) {
    Target(target);
    for (const auto& ref : _moverCoins) {
        Objects::MoverCoin* coin = ref.get();
        if (coin == nullptr) continue; // collected or destroyed meanwhile
        // Set before MoveToTarget, which works out speed and distance from it and does not start a
        // flight when it is null.
        coin->Target(target);
        coin->transform().setParent(nullptr, true);
        coin->MoveToTarget();
    }
    engine().destroy(&gameObject());
}

void MoverCoinsLauncher::Launch() {
    for (const auto& ref : _moverCoins) {
        Objects::MoverCoin* coin = ref.get();
        if (coin == nullptr) continue;
        // Given again at each launch, because MoveToTarget may have replaced the coin's own target
        // with a CenterPoint marker.
        coin->Target(_target.get());
        coin->MoveToTarget();
    }
}

} // namespace Structure::ServiceLayer::LandGame::Environment::Controllers
