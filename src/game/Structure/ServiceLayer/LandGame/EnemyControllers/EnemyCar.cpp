#include "Structure/ServiceLayer/LandGame/EnemyControllers/EnemyCar.h"

#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::EnemyControllers {

static const engine::ComponentRegistration<EnemyCar> kEnemyCarReg{"EnemyCar"};

} // namespace Structure::ServiceLayer::LandGame::EnemyControllers
