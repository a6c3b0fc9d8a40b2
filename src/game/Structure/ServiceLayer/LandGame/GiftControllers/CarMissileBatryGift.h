#pragma once
// The missile gift: starts the missile battery on its own object and ends when the battery has
// launched its last rocket (the finished callbacks right after the battery's FinishedObservable).
// It does not protect the car. Its object stays until the rockets it launched have left the
// rack, so that none is taken down with it; one without a battery ends at once.

#include "Structure/ServiceLayer/LandGame/GiftControllers/CarGiftBase.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/FightingGame_old/MissileBatteryController.h"

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Structure::ServiceLayer::LandGame::GiftControllers {

class CarMissileBatryGift final : public CarGiftBase {
public:
    using MissileBatteryController = GunsControllers::FightingGame_old::MissileBatteryController;

    /// The longest the object waits for launched rockets to leave the rack.
    static constexpr double kRocketsLeaveSeconds = 5;

    void onStart() override;
    void Consume() override;
    /// There is no consuming-started notification: the callback is ignored.
    void AddConsumingStartedAction(const engine::Action& /*finishingAction*/) override {}
    /// The battery has launched its last rocket.
    void allMissilesFinishedAction();

    /// The share of rockets not launched yet.
    [[nodiscard]] float RemainingShare() const override;

private:
    engine::Routine leaveWhenTheRocketsAreOff();
    [[nodiscard]] bool aLaunchedRocketIsOnTheRack() const;

    engine::Ref<MissileBatteryController> _missileBatteryController;
};

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
