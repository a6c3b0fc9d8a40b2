#pragma once
// The trigger with which a fighting enemy catches sight of the player's car: the first time a
// collider with one of its tags stays inside, the fighting enemy holds station 450 units ahead of
// the vehicle it belongs to. Later contacts with the same vehicle change nothing.

#include "Structure/CoreLayer/Interfaces/Objects/IFightingEnemy.h"

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Structure::ServiceLayer::LandGame::FightingEnemyControllers {

class PlayerCatch : public engine::Component {
public:
    static constexpr float kStationSpace = 450;

    // Set in the editor.
    std::vector<std::string> tags;

    PlayerCatch() = default;

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onTriggerStay(engine::Collider& other) override;

    [[nodiscard]] int Catches() const { return _catches; }

private:
    engine::Ref<CoreLayer::Interfaces::Objects::IFightingEnemy> _fightingEnemy;
    engine::Ref<CoreLayer::Interfaces::Helpers::INavigatable> _navigatable;
    int _catches = 0;
};

} // namespace Structure::ServiceLayer::LandGame::FightingEnemyControllers
