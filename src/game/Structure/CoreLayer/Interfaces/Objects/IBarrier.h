#pragma once
// A destroyable obstacle on the road; no operations of its own.

#include "Structure/CoreLayer/Interfaces/Helpers/IDestroyable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IGameObject.h"

namespace Structure::CoreLayer::Interfaces::Objects {

class IBarrier : public virtual Helpers::IDestroyable, public virtual Helpers::IGameObject {};

} // namespace Structure::CoreLayer::Interfaces::Objects
