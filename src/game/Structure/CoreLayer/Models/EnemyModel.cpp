#include "Structure/CoreLayer/Models/EnemyModel.h"

#include "engine/Registry.h"

namespace Structure::CoreLayer::Models {

static const engine::ComponentRegistration<EnemyModel> kReg{"EnemyModel"};

} // namespace Structure::CoreLayer::Models
