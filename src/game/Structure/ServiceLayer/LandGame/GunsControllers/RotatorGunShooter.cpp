/*
 * Fires a rotating gun's projectiles, one routine for each call of Shoot. onCreate asks the
 * template holder for the projectile ahead of the first shot; shootRoutine asks again, clones it
 * at the fire point, sets its facing, target and speed, and schedules its removal. The shot count
 * rises only for clones that are really sent.
 */
#include "Structure/ServiceLayer/LandGame/GunsControllers/RotatorGunShooter.h"

#include "Structure/ContentFiles.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::GunsControllers {

void registerRotatorGunShooter(engine::ComponentRegistry& types) {
    types.add<RotatorGunShooter>("RotatorGunShooter");
}

void RotatorGunShooter::describe(engine::FieldVisitor& v) {
    v.field("firePoint", firePoint);
    v.field("Projectile", Projectile);
    v.field("ProjectileSpeed", ProjectileSpeed);
    v.field("ProjectileDestroyTime", ProjectileDestroyTime);
    v.field("Shooter", Shooter);
    v.field("UseTarget", UseTarget);
    v.field("Target", Target);
    v.field("RotateToMouse", RotateToMouse);
}

void RotatorGunShooter::onCreate() {
    _projectile.get(Projectile, gameObject(), "Projectile");
}

void RotatorGunShooter::Shoot() {
    startRoutine(shootRoutine());
}

engine::Routine RotatorGunShooter::shootRoutine() {
    engine::GameObject* projectile = _projectile.get(Projectile, gameObject(), "Projectile");
    engine::GameObject* point = firePoint.get();
    if (projectile == nullptr) co_return;
    if (point == nullptr) {
        // The flag keeps a gun that fires many times a second from logging the same error at every
        // shot.
        if (!_reportedMissing)
            engine::log().error("the gun {} has no firePoint: it does not fire",
                                Structure::ContentFiles::Object(gameObject()));
        _reportedMissing = true;
        co_return;
    }
    engine::GameObject& clone =
        engine().instantiate(*projectile, point->transform().position(), glm::quat(1, 0, 0, 0));
    engine::GameObject* target = Target.get();
    if (UseTarget && target == nullptr) {
        engine().destroy(&clone);
        co_await engine::NextFrame{};
        co_return;
    }
    engine::GameObject* shooter = Shooter.get();
    if (shooter == nullptr) shooter = &gameObject();
    clone.transform().setRotation(shooter->transform().rotation());
    auto* mover = clone.getComponent<ProjectileMover>();
    // A clone without a ProjectileMover is still turned, timed and counted, but gets neither
    // target nor speed. With UseTarget off the mover gets its speed alone.
    if (UseTarget && mover != nullptr) mover->SetTarget(target, RotateToMouse.get());
    if (mover != nullptr) mover->SetSpeed(static_cast<float>(ProjectileSpeed));
    engine().destroy(&clone, ProjectileDestroyTime);
    ++_shotsFired;
    co_await engine::NextFrame{};
}

} // namespace Structure::ServiceLayer::LandGame::GunsControllers
