#pragma once
// The flight of a fired projectile, and the aiming component a gun may hand it with a target.
//
// The mover drives the projectile's own body: every physics step the body's velocity is the
// projectile's facing times `Speed`. Going through the body (never moving the transform by hand)
// is what gives a fast projectile swept bounds, so it meets a thin target it passes within one
// step. A projectile without a body gets one when it is created.
//
// With a target the projectile turns to face the target's position at once; with a ProjectileAim
// it keeps turning towards the target at the aim's rate while the target lives, otherwise it flies
// straight on (a vehicle that changes lanes dodges it). Entering a collider whose tag is one of
// `HitTags` ends the flight at the end of that frame; the vehicle it hit deals itself the damage
// by the projectile's own tag, in the same contact.

#include "Structure/CoreLayer/Helpers/OpponentKinds.h"

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Structure::ServiceLayer::LandGame::GunsControllers {

class ProjectileAim : public engine::Component {
public:
    /// Degrees per second a projectile turns towards its target; 0 aims once, at launch.
    float TurnRate = 0;

    void describe(engine::FieldVisitor& v) override;
};

class ProjectileMover : public engine::Component {
public:
    /// Units per second along the projectile's facing.
    float Speed = 0;
    /// Tags of the colliders that stop the projectile; by default the opponent vehicles' bodies
    /// (the player's fire).
    std::vector<std::string> HitTags =
        CoreLayer::Helpers::OpponentKinds::table().tagsWhere(&CoreLayer::Helpers::OpponentKind::body);

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onFixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

    /// Sets the speed, effective at once.
    void SetSpeed(float speed);
    /// Heads for `target` (faces it now); `aim` (may be null) keeps it turning towards it.
    void SetTarget(engine::GameObject* target, ProjectileAim* aim);

    [[nodiscard]] engine::GameObject* Target() const { return _target.get(); }
    [[nodiscard]] bool Hit() const { return _hit; }

private:
    void applyVelocity();

    engine::Ref<engine::Rigidbody> _body;
    engine::Ref<engine::GameObject> _target;
    float _turnRate = 0;
    bool _hit = false;
};

} // namespace Structure::ServiceLayer::LandGame::GunsControllers
