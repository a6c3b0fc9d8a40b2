#pragma once
// The car's trigger handler: turns what enters the car's trigger into damage, coins and the
// end-of-level events, by the tag of the entering collider's object. What an opponent does (a
// ram, a wreck, a shot) is its row's "hitsPlayer" in the opponent kinds; coins and the two finish
// lines are the car's own. Staying and leaving do nothing.
//
// It belongs on the object that carries the car's trigger collider. Keep that a child of the car
// rather than the car itself: contacts of other triggers riding on the car (gifts) also reach
// the car's own object, and must not count here.

#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Structure::ServiceLayer::LandGame::PlayerControllers {

class PlayerCollisionController : public engine::Component {
public:
    PlayerCollisionController() = default;

    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<CoreLayer::Interfaces::Objects::IPlayer> _playerCar;
};

} // namespace Structure::ServiceLayer::LandGame::PlayerControllers
