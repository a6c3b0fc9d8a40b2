/*
 * Registers a component that has nothing to show the field visitor, so content can still name it.
 */
#include "Structure/CoreLayer/Models/PriceModel.h"

#include "engine/Registry.h"

namespace Structure::CoreLayer::Models {

void PriceModel::describe(engine::FieldVisitor& /*v*/) {}

void registerPriceModel(engine::ComponentRegistry& types) {
    types.add<PriceModel>("PriceModel");
}

} // namespace Structure::CoreLayer::Models
