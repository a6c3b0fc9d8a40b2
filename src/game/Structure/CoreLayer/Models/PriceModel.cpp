/*
 * Registers a component that hands nothing to its visitor, so it has no authored values.
 */
#include "Structure/CoreLayer/Models/PriceModel.h"

#include "engine/Registry.h"

namespace Structure::CoreLayer::Models {

void PriceModel::describe(engine::FieldVisitor& /*v*/) {}

static const engine::ComponentRegistration<PriceModel> kReg{"PriceModel"};

} // namespace Structure::CoreLayer::Models
