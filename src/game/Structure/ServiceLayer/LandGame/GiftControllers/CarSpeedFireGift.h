#pragma once
// A speed gift: up to top speed, hold, back to the regular speed, the car protected and ramming
// throughout (see SpeedUpAndDownGift).

#include "Structure/ServiceLayer/LandGame/GiftControllers/SpeedUpAndDownGift.h"

namespace Structure::ServiceLayer::LandGame::GiftControllers {

class CarSpeedFireGift final : public SpeedUpAndDownGift {
public:
    /// There is no consuming-started notification: the callback is ignored.
    void AddConsumingStartedAction(const engine::Action& /*finishingAction*/) override {}
};

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
