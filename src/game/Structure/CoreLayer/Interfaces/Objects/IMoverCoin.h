/*
 * Separates setting up a flight from starting it: MoveToTarget takes no arguments, so a caller
 * hands over the target, jump and moving time through the setters first.
 */
#pragma once
// A coin that flies to a target.

namespace engine {
class GameObject;
}

namespace Structure::CoreLayer::Interfaces::Objects {

class IMoverCoin {
public:
    virtual ~IMoverCoin() = default;

    [[nodiscard]] virtual engine::GameObject* Target() const = 0;
    virtual void Target(engine::GameObject* value) = 0;
    [[nodiscard]] virtual float Jump() const = 0;
    virtual void Jump(float value) = 0;
    [[nodiscard]] virtual float MovingTime() const = 0;
    virtual void MovingTime(float value) = 0;
    virtual void MoveToTarget() = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Objects
