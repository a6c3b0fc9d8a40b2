/*
 * Registers this speed gift by its class name, with its running behaviour taken from the base
 * class.
 */
#include "Structure/ServiceLayer/LandGame/GiftControllers/CarSpeedFireGift.h"

#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::GiftControllers {

void registerCarSpeedFireGift(engine::ComponentRegistry& types) {
    types.add<CarSpeedFireGift>("CarSpeedFireGift");
}

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
