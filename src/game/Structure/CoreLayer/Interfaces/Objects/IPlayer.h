#pragma once
// The player's car.

#include "Structure/CoreLayer/Interfaces/Helpers/IDestroyable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IFlayable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IGameObject.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IHealthChangable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/INavigatable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IRevivable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IWonable.h"

#include "engine/Callback.h"

namespace Structure::CoreLayer::Interfaces::Controllers {
class IGameController;
}

namespace Structure::CoreLayer::Interfaces::Objects {

class IPlayer : public virtual Helpers::INavigatable,
                public virtual Helpers::IGameObject,
                public virtual Helpers::IFlayable,
                public virtual Helpers::IDestroyable,
                public virtual Helpers::IRevivable,
                public virtual Helpers::IHealthChangable,
                public virtual Helpers::IWonable {
public:
    /// The lane number the car starts in.
    [[nodiscard]] virtual int PositionIndex() const = 0;
    virtual void PositionIndex(int value) = 0;

    /// The game controller; written before it is read.
    [[nodiscard]] virtual Controllers::IGameController* GameFactory() const = 0;
    virtual void GameFactory(Controllers::IGameController* value) = 0;

    /// Raised when the car is killed, crosses the win line, crosses the finish line.
    virtual void AddKilledAction(const engine::Action& action) = 0;
    virtual void AddWonAction(const engine::Action& action) = 0;
    virtual void AddFinishAction(const engine::Action& action) = 0;

    /// The car has crossed the win line: it becomes indestructible and raises the won list.
    virtual void PlayerISWon() = 0;
    /// The car has crossed the finish line: raises the finish list.
    virtual void PlayerIsFinish() = 0;

    /// Starts driving: engine sound, acceleration to the regular speed over `seconds`, lane
    /// changes and flight enabled.
    virtual void Move(float seconds) = 0;
    /// Stops driving: flight, landing and acceleration disabled, slows to 0 over `seconds`, then
    /// calls `action`.
    virtual void Stop(float seconds, const engine::Action& action) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Objects
