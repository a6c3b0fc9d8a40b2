#include "Structure/CoreLayer/Models/FightingEnemyModel.h"

#include "engine/Registry.h"

namespace Structure::CoreLayer::Models {

static const engine::ComponentRegistration<FightingEnemyModel> kReg{"FightingEnemyModel"};

} // namespace Structure::CoreLayer::Models
