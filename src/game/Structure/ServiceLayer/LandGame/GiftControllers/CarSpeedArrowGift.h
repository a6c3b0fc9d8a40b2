#pragma once
// A speed gift: up to top speed, hold, back to the regular speed, the car protected and ramming
// throughout (see SpeedUpAndDownGift).

#include "Structure/ServiceLayer/LandGame/GiftControllers/SpeedUpAndDownGift.h"

namespace Structure::ServiceLayer::LandGame::GiftControllers {

class CarSpeedArrowGift final : public SpeedUpAndDownGift {
public:
    /// Its consuming-started callbacks run when the gift ends: they join the finished ones.
    void AddConsumingStartedAction(const engine::Action& finishingAction) override {
        _finishingAction.add(finishingAction);
    }
};

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
