#pragma once
// An enemy that chases and rams the player's car.

#include "Structure/CoreLayer/Interfaces/Helpers/IDestroyable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IFlayable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IGameObject.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IHealthChangable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/INavigatable.h"

namespace Structure::CoreLayer::Interfaces::Controllers {
class IGameController;
}

namespace Structure::CoreLayer::Interfaces::Objects {

class IFightingEnemy : public virtual Helpers::INavigatable,
                       public virtual Helpers::IGameObject,
                       public virtual Helpers::IFlayable,
                       public virtual Helpers::IDestroyable,
                       public virtual Helpers::IHealthChangable {
public:
    /// Ties this enemy's speed to another vehicle; `space` is the distance at which its
    /// behaviour switches.
    virtual void PindSpeed(Helpers::INavigatable* navigatable, float space) = 0;

    /// When true the enemy destroys the barriers it touches.
    [[nodiscard]] virtual bool BarrierDestroyingPermission() const = 0;
    virtual void BarrierDestroyingPermission(bool value) = 0;

    [[nodiscard]] virtual Controllers::IGameController* GameController() const = 0;
    virtual void GameController(Controllers::IGameController* value) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Objects
