#pragma once
// One fixed barrel: it fires straight along its shooter object's facing.
//
// A gun whose fire point or projectile is missing in content reports it once and stays silent; a
// missing shooter falls back to the gun's own object, so the projectile flies where the gun faces.

#include "Structure/ServiceLayer/LandGame/GunsControllers/ProjectileTemplate.h"

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>

namespace Structure::ServiceLayer::LandGame::GunsControllers {

class CenturionGunController : public engine::Component {
public:
    static constexpr float kDefaultDestroyTime = 0.5f;

    // Set in the editor.
    engine::Ref<engine::GameObject> firePoint;
    /// Resource path of the projectile template.
    std::string Projectile;
    int ProjectileSpeed = 0;
    /// The visible body; may be absent.
    engine::Ref<engine::GameObject> GunBody;
    /// Seconds of game time after which a fired projectile is removed.
    float ProjectileDestroyTime = kDefaultDestroyTime;
    engine::Ref<engine::GameObject> Shooter;

    CenturionGunController() = default;

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;

    /// Fires one projectile from the fire point along the shooter's facing.
    void Shoot();
    /// Fires one projectile far outside the play area (bound to authored events).
    void ready();

    /// Projectiles fired so far (run reports and tests).
    [[nodiscard]] long long ShotsFired() const { return _shotsFired; }

private:
    void fireAt(const glm::vec3* at);

    ProjectileTemplate _projectile;
    bool _reportedMissing = false;
    long long _shotsFired = 0;
};

} // namespace Structure::ServiceLayer::LandGame::GunsControllers
