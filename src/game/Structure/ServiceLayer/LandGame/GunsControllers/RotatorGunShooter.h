#pragma once
// The barrel end of a rotating gun: each shot is one routine that clones the projectile, turns it
// to the shooter's facing and, when aiming is on, sends it at the target.
//
// A shot asked for while aiming is on and the target is gone is dropped (its clone removed at
// once). As with the fixed guns, a missing fire point or projectile is reported once and the
// shooter stays silent; a missing shooter object falls back to the shooter's own object.

#include "Structure/ServiceLayer/LandGame/GunsControllers/ProjectileMover.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/ProjectileTemplate.h"

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string>

namespace Structure::ServiceLayer::LandGame::GunsControllers {

class RotatorGunShooter : public engine::Component {
public:
    static constexpr float kDefaultDestroyTime = 0.5f;

    // Set in the editor.
    engine::Ref<engine::GameObject> firePoint;
    /// Resource path of the projectile template.
    std::string Projectile;
    int ProjectileSpeed = 0;
    float ProjectileDestroyTime = kDefaultDestroyTime;
    engine::Ref<engine::GameObject> Shooter;
    /// Whether projectiles are sent at Target; the rotating gun sets it on creation.
    bool UseTarget = false;
    /// The aim point projectiles are sent at.
    engine::Ref<engine::GameObject> Target;
    /// Handed to each projectile's mover with the target; may be absent.
    engine::Ref<ProjectileAim> RotateToMouse;

    RotatorGunShooter() = default;

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;

    /// Starts one shot.
    void Shoot();

    [[nodiscard]] long long ShotsFired() const { return _shotsFired; }

private:
    engine::Routine shootRoutine();

    ProjectileTemplate _projectile;
    bool _reportedMissing = false;
    long long _shotsFired = 0;
};

} // namespace Structure::ServiceLayer::LandGame::GunsControllers
