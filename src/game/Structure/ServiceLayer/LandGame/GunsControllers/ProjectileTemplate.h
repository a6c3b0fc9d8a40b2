#pragma once
// A projectile template named by its resource path in a gun's content.
//
// The template is looked up when the gun is created and again whenever the cached one has been
// released (the resource cache drops templates between levels), so a gun never fires from a
// released template. A path that leads nowhere is reported once, naming the gun's object and
// field, and the gun then stays silent instead of failing every shot.

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>

namespace Structure::ServiceLayer::LandGame::GunsControllers {

class ProjectileTemplate {
public:
    /// The template, or null (reported once) when `path` holds none.
    engine::GameObject* get(const std::string& path, const engine::GameObject& owner, const char* field);

private:
    engine::Ref<engine::GameObject> _template;
    std::string _resolvedPath;
    bool _reported = false;
};

/// What a gun needs to fire one projectile; the rest (target, delay) is up to the gun.
struct Shot {
    engine::GameObject* projectile = nullptr; // template
    engine::GameObject* firePoint = nullptr;
    engine::GameObject* shooter = nullptr; // its world rotation becomes the projectile's
    float speed = 0;
};

/// Clones the projectile at the fire point with no rotation, then turns it to the shooter's world
/// rotation and gives its mover the speed. Returns the clone.
engine::GameObject& fire(const Shot& shot);

} // namespace Structure::ServiceLayer::LandGame::GunsControllers
