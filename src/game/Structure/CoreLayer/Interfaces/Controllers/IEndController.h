#pragma once
// The end-of-level controller: follows the player on each distance change until the end is near.

#include "Structure/CoreLayer/Interfaces/Helpers/IPlayerDistanceBind.h"

namespace Structure::CoreLayer::Interfaces::Controllers {

class IEndController : public virtual Helpers::IPlayerDistanceBind {};

} // namespace Structure::CoreLayer::Interfaces::Controllers
