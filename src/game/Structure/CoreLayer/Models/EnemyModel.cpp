#include "Structure/CoreLayer/Models/EnemyModel.h"

#include "engine/Registry.h"

namespace Structure::CoreLayer::Models {

void EnemyModel::describe(engine::FieldVisitor& v) {
    v.field("Id", Id);
    v.field("Name", Name);
    v.field("InitialSpeed", InitialSpeed);
    v.field("CurrentSpeed", CurrentSpeed);
    v.field("RegularSpeed", RegularSpeed);
    v.field("MaxSpeed", MaxSpeed);
    v.field("SupermaxSpeed", SupermaxSpeed);
}

void registerEnemyModel(engine::ComponentRegistry& types) {
    types.add<EnemyModel>("EnemyModel");
}

} // namespace Structure::CoreLayer::Models
