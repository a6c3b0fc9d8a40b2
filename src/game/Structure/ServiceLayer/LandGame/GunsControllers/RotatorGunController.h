#pragma once
// A rotating gun: it takes the first tagged vehicle that stays in its trigger, turns its base
// about the vertical axis and points its body at the vehicle's aim point (its CenterPoint), spins
// its barrel, and fires through its RotatorGunShooter every FiringRate seconds of game time with a
// muzzle flash and a shooting sound.
//
// The target is kept while it lives and no tagged collider leaves the trigger; when any does, or
// the target is destroyed, the gun falls idle (the barrel eases to a stop, flash and sound off)
// and takes whichever tagged vehicle is still inside at the next physics step. A vehicle without a
// CenterPoint is not taken.

#include "Structure/CoreLayer/Helpers/OpponentKinds.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/RotatorGunShooter.h"

#include "engine/Audio.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace Structure::ServiceLayer::LandGame::GunsControllers {

class RotatorGunController : public engine::Component {
public:
    static constexpr float kDefaultFiringRate = 0.1f;

    engine::Ref<engine::GameObject> go_target;
    // Set in the editor.
    engine::Ref<engine::GameObject> go_baseRotation;
    /// May be absent.
    engine::Ref<engine::GameObject> go_GunBody;
    engine::Ref<engine::GameObject> go_barrel;
    engine::Asset<engine::AudioClip> shootingClip;
    /// Degrees per second while firing.
    float barrelRotationSpeed = 0;
    float FiringRate = kDefaultFiringRate;
    engine::Ref<engine::ParticleSystem> muzzelFlash;
    std::vector<std::string> Tags =
        CoreLayer::Helpers::OpponentKinds::table().tagsWhere(&CoreLayer::Helpers::OpponentKind::body);

    RotatorGunController() = default;

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onEnable() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    [[nodiscard]] bool CanFire() const { return canFire; }
    [[nodiscard]] float CurrentRotationSpeed() const { return currentRotationSpeed; }
    [[nodiscard]] engine::AudioSource* ShootingAudio() const { return shootingAudio.get(); }
    [[nodiscard]] RotatorGunShooter* Shooter() const { return rotatorGunShooter.get(); }

private:
    engine::Routine aimAndFireRoutine();
    /// Counts a shot in the run's census when the gun is an enemy's.
    void countEnemyShot();
    void stopFiring();

    engine::Ref<engine::AudioSource> shootingAudio;
    float currentRotationSpeed = 0;
    bool canFire = false;
    engine::Ref<RotatorGunShooter> rotatorGunShooter;
};

} // namespace Structure::ServiceLayer::LandGame::GunsControllers
