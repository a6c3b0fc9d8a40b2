/*
 * Adds this speed gift to the component registry under its class name; the routines are inherited.
 */
#include "Structure/ServiceLayer/LandGame/GiftControllers/CarSpeedArrowGift.h"

#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::GiftControllers {

void registerCarSpeedArrowGift(engine::ComponentRegistry& types) {
    types.add<CarSpeedArrowGift>("CarSpeedArrowGift");
}

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
