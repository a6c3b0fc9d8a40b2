#pragma once
// An enemy car coming down a lane.

#include "Structure/CoreLayer/Interfaces/Helpers/IDestroyable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IGameObject.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IHealthChangable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/INavigatable.h"

namespace Structure::CoreLayer::Interfaces::Controllers {
class IGameController;
}

namespace Structure::CoreLayer::Interfaces::Objects {

class IEnemy : public virtual Helpers::INavigatable,
               public virtual Helpers::IGameObject,
               public virtual Helpers::IDestroyable,
               public virtual Helpers::IHealthChangable {
public:
    /// Set by the enemy generator on each clone.
    [[nodiscard]] virtual Controllers::IGameController* GameController() const = 0;
    virtual void GameController(Controllers::IGameController* value) = 0;

    /// When false the car explodes on touching a barrier.
    [[nodiscard]] virtual bool BarrierPassingPermission() const = 0;
    virtual void BarrierPassingPermission(bool value) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Objects
