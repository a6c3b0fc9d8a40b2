#pragma once
// A group of coins, cloned where an enemy dies, that sends its coins flying to a target.

#include "Structure/CoreLayer/Controllers/IMoverCoinsLauncher.h"
#include "Structure/ServiceLayer/LandGame/Environment/Objects/MoverCoin.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <vector>

namespace Structure::ServiceLayer::LandGame::Environment::Controllers {

class MoverCoinsLauncher : public engine::Component, public CoreLayer::Controllers::IMoverCoinsLauncher {
public:
    [[nodiscard]] engine::GameObject* Target() const override { return _target.get(); }
    void Target(engine::GameObject* value) override { _target.reset(value); }

    /// Detaches every coin (keeping its world position), sends it to `target`, and destroys the
    /// group's own object.
    void Launch(engine::GameObject* target) override;
    /// Sends every coin to Target; the coins stay in the group and the group stays.
    void Launch() override;

    /// The coins found among the descendants on creation.
    [[nodiscard]] const std::vector<engine::Ref<Objects::MoverCoin>>& Coins() const { return _moverCoins; }

    void onCreate() override;

private:
    std::vector<engine::Ref<Objects::MoverCoin>> _moverCoins;
    engine::Ref<engine::GameObject> _target;
};

} // namespace Structure::ServiceLayer::LandGame::Environment::Controllers
