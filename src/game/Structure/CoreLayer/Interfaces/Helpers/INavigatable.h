#pragma once
// A vehicle driving along the road: its speed profile, lane changes and acceleration.
// Speeds are world units per second along z.

#include "Structure/CoreLayer/Interfaces/Helpers/IGameObject.h"

#include "engine/Callback.h"

namespace Structure::CoreLayer::Interfaces::Helpers {

class INavigatable : public virtual IGameObject {
public:
    [[nodiscard]] virtual float InitialSpeed() const = 0;
    virtual void InitialSpeed(float value) = 0;
    /// The cruising speed.
    [[nodiscard]] virtual float RegularSpeed() const = 0;
    virtual void RegularSpeed(float value) = 0;
    /// The speed now.
    [[nodiscard]] virtual float CurrentSpeed() const = 0;
    /// The boosted speeds that speed gifts use.
    [[nodiscard]] virtual float MaxSpeed() const = 0;
    virtual void MaxSpeed(float value) = 0;
    [[nodiscard]] virtual float SuperMaxSpeed() const = 0;
    virtual void SuperMaxSpeed(float value) = 0;

    /// One lane to the left / right (the player's car only).
    virtual void TurnLeft() = 0;
    virtual void TurnRight() = 0;
    /// Changes the current speed to `speed` over about `seconds`. The player's car then calls
    /// the callback once; enemies never call it.
    virtual void Accelerate(float speed, float seconds, const engine::Action& afterAceelerationAction) = 0;
    /// Whether Accelerate is accepted now (the player's car only).
    [[nodiscard]] virtual bool CanAccelerate() const = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Helpers
