#pragma once
// A coin that flies to a target (the player's car) once told to.
//
// The flight, every frame (ft = frame time): the coin's lead over the target in z shrinks by
// 500 × ft until it is 3 or less, then it is 0; its height above the target drops by 200 × ft
// until it is 0; once the coin is no more than 20 beyond the target in z its approach speed
// doubles every frame. It moves straight towards the target by speed × ft for x, and sits at
// (x, target y + height, target z + lead). It never stops by itself: the target's trigger
// collects it.

#include "Structure/CoreLayer/Interfaces/Objects/IMoverCoin.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Structure::ServiceLayer::LandGame::Environment::Objects {

class MoverCoin : public engine::Component, public CoreLayer::Interfaces::Objects::IMoverCoin {
public:
    /// The coin's current height above the target.
    float JumpBeforeMove = 10;

    [[nodiscard]] engine::GameObject* Target() const override { return _target.get(); }
    void Target(engine::GameObject* value) override { _target.reset(value); }
    [[nodiscard]] float Jump() const override { return JumpBeforeMove; }
    void Jump(float value) override { JumpBeforeMove = value; }
    /// The nominal flight time in seconds: it sets the starting approach speed.
    [[nodiscard]] float MovingTime() const override { return _movingTime; }
    void MovingTime(float value) override { _movingTime = value; }

    /// Starts the flight to Target, aiming at the target's CenterPoint marker if it has one.
    void MoveToTarget() override;

    [[nodiscard]] bool IsMoving() const { return _moveToTarget; }
    [[nodiscard]] float MovingSpeed() const { return _movingSpeed; }
    [[nodiscard]] float ZDistance() const { return _zDistance; }

    void describe(engine::FieldVisitor& v) override;
    void onUpdate() override;

private:
    engine::Ref<engine::GameObject> _target;
    bool _moveToTarget = false;
    float _movingTime = 1;
    float _movingSpeed = 0;
    float _zDistance = 0;
};

} // namespace Structure::ServiceLayer::LandGame::Environment::Objects
