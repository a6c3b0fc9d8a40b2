#pragma once
// A gift cloned as a child of the player's car; it finds the player among its ancestors.

#include "Structure/CoreLayer/Interfaces/Helpers/IDestroyable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IGameObject.h"
#include "Structure/CoreLayer/Interfaces/Objects/IGift.h"

namespace Structure::CoreLayer::Interfaces::Objects {

class ICarGift : public virtual IGift,
                 public virtual Helpers::IDestroyable,
                 public virtual Helpers::IGameObject {
public:
    /// Starts the gift's effect on the player's car.
    virtual void Consume() = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Objects
