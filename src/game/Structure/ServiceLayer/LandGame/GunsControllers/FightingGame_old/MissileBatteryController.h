#pragma once
// A rack of tracking rockets. Started, it launches its rockets one at a time, in order: each waits
// until an enemy (a collider tagged EnemyTag) has entered the battery's trigger since the last
// launch and until the rocket before it has been removed, then goes at that enemy's aim point
// (its CenterPoint). After the last launch and its fireRate wait, FinishedObservable is raised
// once. A rocket missing from the rack is passed over.

#include "Structure/ServiceLayer/LandGame/GunsControllers/FightingGame_old/TracerRocketController.h"

#include "engine/Callback.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace Structure::ServiceLayer::LandGame::GunsControllers::FightingGame_old {

class MissileBatteryController : public engine::Component {
public:
    static constexpr double kTargetPoll = 0.01;
    static constexpr double kPreviousRocketPoll = 0.02;

    // Set in the editor.
    std::vector<engine::Ref<engine::GameObject>> rokets;
    engine::Ref<engine::GameObject> targetObject;
    float fireRate = 0;
    std::string EnemyTag = "enemyCar";
    /// Raised once, after the last rocket has been launched.
    engine::ActionList FinishedObservable;

    MissileBatteryController() = default;

    void describe(engine::FieldVisitor& v) override;
    void onTriggerEnter(engine::Collider& other) override;

    void StartAimAndFire();

    [[nodiscard]] int Launched() const { return _launched; }
    [[nodiscard]] bool Finished() const { return _finished; }

private:
    engine::Routine AimAndFireRoutine();

    int _launched = 0;
    bool _finished = false;
    engine::RoutineHandle _routine;
};

} // namespace Structure::ServiceLayer::LandGame::GunsControllers::FightingGame_old
