#pragma once
// A gift placed on the road; no operations of its own.

#include "Structure/CoreLayer/Interfaces/Helpers/IDestroyable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IGameObject.h"
#include "Structure/CoreLayer/Interfaces/Objects/IGift.h"

namespace Structure::CoreLayer::Interfaces::Objects {

class IRoadGift : public virtual IGift,
                  public virtual Helpers::IDestroyable,
                  public virtual Helpers::IGameObject {};

} // namespace Structure::CoreLayer::Interfaces::Objects
