#include "Structure/CoreLayer/Models/FightingEnemyModel.h"

#include "engine/Registry.h"

namespace Structure::CoreLayer::Models {

void FightingEnemyModel::describe(engine::FieldVisitor& v) {
    v.field("Id", Id);
    v.field("Name", Name);
    v.field("InitialSpeed", InitialSpeed);
    v.field("CurrentSpeed", CurrentSpeed);
    v.field("RegularSpeed", RegularSpeed);
    v.field("MaxSpeed", MaxSpeed);
    v.field("SupermaxSpeed", SupermaxSpeed);
}

void registerFightingEnemyModel(engine::ComponentRegistry& types) {
    types.add<FightingEnemyModel>("FightingEnemyModel");
}

} // namespace Structure::CoreLayer::Models
