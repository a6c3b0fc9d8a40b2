/*
 * Fires clones of a projectile template, each with a limited lifetime. Both public ways to fire go
 * through fireAt, which fetches the template, checks the fire point, picks the shooter and counts
 * the shot.
 */
#include "Structure/ServiceLayer/LandGame/GunsControllers/CenturionGunController.h"

#include "Structure/ContentFiles.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::GunsControllers {

void registerCenturionGunController(engine::ComponentRegistry& types) {
    types.add<CenturionGunController>("CenturionGunController", {{"ready", &CenturionGunController::ready}});
}

namespace {
const glm::vec3 kFarAway{-10000, -1000, -1000};
}

void CenturionGunController::describe(engine::FieldVisitor& v) {
    v.field("firePoint", firePoint);
    v.field("Projectile", Projectile);
    v.field("ProjectileSpeed", ProjectileSpeed);
    v.field("GunBody", GunBody);
    v.field("ProjectileDestroyTime", ProjectileDestroyTime);
    v.field("Shooter", Shooter);
}

void CenturionGunController::onCreate() {
    // The result is dropped on purpose: asking now makes a bad path show up at creation instead of
    // at the first shot.
    _projectile.get(Projectile, gameObject(), "Projectile");
}

void CenturionGunController::Shoot() {
    fireAt(nullptr);
}

void CenturionGunController::ready() {
    fireAt(&kFarAway);
}

// A null `at` leaves the clone at the fire point; otherwise it is moved there after being fired.
// Nothing is counted when the template or fire point is absent.
void CenturionGunController::fireAt(const glm::vec3* at) {
    engine::GameObject* projectile = _projectile.get(Projectile, gameObject(), "Projectile");
    engine::GameObject* point = firePoint.get();
    if (projectile == nullptr) return;
    if (point == nullptr) {
        if (!_reportedMissing)
            engine::log().error("the gun {} has no firePoint: it does not fire",
                                Structure::ContentFiles::Object(gameObject()));
        _reportedMissing = true;
        return;
    }
    engine::GameObject* shooter = Shooter.get();
    if (shooter == nullptr) shooter = &gameObject();
    engine::GameObject& clone = fire({projectile, point, shooter, static_cast<float>(ProjectileSpeed)});
    if (at != nullptr) clone.transform().setPosition(*at);
    // The lifetime bounds the range: at speed 200 and 0.5 s a projectile covers about 100 units.
    engine().destroy(&clone, ProjectileDestroyTime);
    ++_shotsFired;
}

} // namespace Structure::ServiceLayer::LandGame::GunsControllers
