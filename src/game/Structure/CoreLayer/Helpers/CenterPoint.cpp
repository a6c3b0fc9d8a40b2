/*
 * Makes the marker component known to the registry under the name scenes use.
 */
#include "Structure/CoreLayer/Helpers/CenterPoint.h"

#include "engine/Registry.h"

namespace Structure::CoreLayer::Helpers {

void registerCenterPoint(engine::ComponentRegistry& types) {
    types.add<CenterPoint>("CenterPoint");
}

} // namespace Structure::CoreLayer::Helpers
