/*
 * Registers CarSpeedArrowGift as a component by name; its behaviour sits in the header and the
 * base class.
 */
#include "Structure/ServiceLayer/LandGame/GiftControllers/CarSpeedArrowGift.h"

#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::GiftControllers {

static const engine::ComponentRegistration<CarSpeedArrowGift> kReg{"CarSpeedArrowGift"};

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
