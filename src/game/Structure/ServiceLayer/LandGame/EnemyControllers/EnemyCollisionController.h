#pragma once
// The trigger of an enemy car (on a child object of the car). By the other collider's tag, and its
// row in the opponent kinds:
//   a vehicle's body ("enemyCar", "fightingEnemyCar")  the car goes, without an explosion
//   a barrier (contract IBarrier)                     the car explodes, unless it may pass barriers
//   "smallProjectile"                                 15 points off its health

#include "Structure/CoreLayer/Interfaces/Objects/IEnemy.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Structure::ServiceLayer::LandGame::EnemyControllers {

class EnemyCollisionController : public engine::Component {
public:
    static constexpr float kSmallProjectileDamage = 15;

    EnemyCollisionController() = default;

    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<CoreLayer::Interfaces::Objects::IEnemy> _enemy;
};

} // namespace Structure::ServiceLayer::LandGame::EnemyControllers
