#pragma once
// The controller behind the player that clears what the car has left behind; follows the
// player every physics step once bound.

#include "Structure/CoreLayer/Interfaces/Helpers/IPlayerDistanceBind.h"

namespace Structure::CoreLayer::Controllers {

class IDestructionController : public virtual Interfaces::Helpers::IPlayerDistanceBind {};

} // namespace Structure::CoreLayer::Controllers
