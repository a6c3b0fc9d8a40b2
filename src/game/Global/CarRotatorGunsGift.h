#pragma once
// A gun gift: its template carries a pair of rotating turrets that aim and fire by themselves while the gift
// exists; the gift only ends them, 15 s of game time after Consume (a pause stretches that). It
// does not protect the car.

#include "Structure/ServiceLayer/LandGame/GiftControllers/CarGiftBase.h"

#include "engine/Routine.h"

class CarRotatorGunsGift final : public Structure::ServiceLayer::LandGame::GiftControllers::CarGiftBase {
public:
    static constexpr double kSeconds = 15;

    void onStart() override;
    void Consume() override;
    /// There is no consuming-started notification: the callback is ignored.
    void AddConsumingStartedAction(const engine::Action& /*finishingAction*/) override {}

private:
    engine::Routine destroyRoutine();
};
