#pragma once
// A gun gift: its template carries twin fixed guns that aim and fire by themselves while the gift
// exists; the gift only ends them, 15 s of game time after Consume (a pause stretches that). It
// does not protect the car.

#include "Structure/ServiceLayer/LandGame/GiftControllers/CarGiftBase.h"

#include "engine/Routine.h"

class CarTowGunsGift final : public Structure::ServiceLayer::LandGame::GiftControllers::CarGiftBase {
public:
    static constexpr double kSeconds = 15;

    void onStart() override;
    void Consume() override;
    /// Its consuming-started callbacks run when the gift ends: they join the finished ones.
    void AddConsumingStartedAction(const engine::Action& finishingAction) override {
        _finishingAction.add(finishingAction);
    }

private:
    engine::Routine destroyRoutine();
};
