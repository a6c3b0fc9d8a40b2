/*
 * Lists the shared speed profile once for the vehicle kinds derived from it. The two top speeds
 * come from the derived constructor, such as 450 and 900 for EnemyModel, and are visited like the
 * rest.
 */
#include "Structure/CoreLayer/Models/OpponentSpeedModel.h"

namespace Structure::CoreLayer::Models {

void OpponentSpeedModel::describe(engine::FieldVisitor& v) {
    v.field("Id", Id);
    v.field("Name", Name);
    v.field("InitialSpeed", InitialSpeed);
    v.field("CurrentSpeed", CurrentSpeed);
    v.field("RegularSpeed", RegularSpeed);
    v.field("MaxSpeed", MaxSpeed);
    v.field("SupermaxSpeed", SupermaxSpeed);
}

} // namespace Structure::CoreLayer::Models
