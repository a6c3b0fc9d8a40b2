#pragma once
// The collision trigger of a fighting enemy (on a child object). By the other collider's tag, and
// its row in the opponent kinds:
//   an enemy car's body ("enemyCar")          nothing: fighting enemies ignore enemy cars
//   a fighting enemy's body ("fightingEnemyCar")  the fighting enemy explodes
//   a barrier (contract IBarrier)             with barrier-destroying permission, the barrier goes;
//                                             the enemy is unharmed
//   "smallProjectile"                         20 points off its health

#include "Structure/CoreLayer/Interfaces/Objects/IFightingEnemy.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Structure::ServiceLayer::LandGame::FightingEnemyControllers {

class FightingEnemyCollisionController : public engine::Component {
public:
    static constexpr float kSmallProjectileDamage = 20;

    FightingEnemyCollisionController() = default;

    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<CoreLayer::Interfaces::Objects::IFightingEnemy> _fightingEnemy;
};

} // namespace Structure::ServiceLayer::LandGame::FightingEnemyControllers
