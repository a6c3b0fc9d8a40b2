/*
 * Registers the marker under its name, so the engine's registry knows it.
 */
#include "Structure/CoreLayer/Helpers/CenterPoint.h"

#include "engine/Registry.h"

namespace Structure::CoreLayer::Helpers {

static const engine::ComponentRegistration<CenterPoint> kCenterPointReg{"CenterPoint"};

} // namespace Structure::CoreLayer::Helpers
