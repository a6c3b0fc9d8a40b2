/*
 * Registers CarSpeedFireGift as a component by name; its behaviour sits in the header and the base
 * class.
 */
#include "Structure/ServiceLayer/LandGame/GiftControllers/CarSpeedFireGift.h"

#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::GiftControllers {

static const engine::ComponentRegistration<CarSpeedFireGift> kReg{"CarSpeedFireGift"};

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
