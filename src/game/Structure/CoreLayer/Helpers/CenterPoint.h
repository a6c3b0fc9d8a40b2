#pragma once
// Marks the aim point inside a vehicle template: guns, missile batteries and flying coins look for
// the first one in a target's hierarchy and aim at its object. In the shop it is the stand of the
// car on show. It does nothing by itself.

#include "engine/GameObject.h"

namespace Structure::CoreLayer::Helpers {

class CenterPoint : public engine::Component {};

} // namespace Structure::CoreLayer::Helpers
