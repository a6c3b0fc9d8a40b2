/*
 * Finds and caches the template a gun clones, and provides a plain shot built from such a
 * template. A gun asks get for the template, checks it for null, fills a Shot and passes it to
 * fire.
 */
#include "Structure/ServiceLayer/LandGame/GunsControllers/ProjectileTemplate.h"

#include "Structure/ContentFiles.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/ProjectileMover.h"

#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <exception>

namespace Structure::ServiceLayer::LandGame::GunsControllers {

engine::GameObject* ProjectileTemplate::get(const std::string& path, const engine::GameObject& owner,
                                            const char* field) {
    // The cached template is used only while it is alive and the path is unchanged, so editing the
    // path forces a new lookup.
    if (engine::GameObject* t = _template.get(); t != nullptr && _resolvedPath == path) return t;
    // Dropped before the lookup, so a failed one leaves no template of an older path behind.
    _template.reset();
    if (path.empty()) {
        // The flag is shared by the three failures below and is not reset, so one gun logs one
        // message even if the cause changes later.
        if (!_reported)
            engine::log().error("the gun {} has no {} set: it does not fire",
                                Structure::ContentFiles::Object(owner), field);
        _reported = true;
        return nullptr;
    }
    engine::GameObject* found = nullptr;
    try {
        found = owner.engine().resources().load(path);
    } catch (const std::exception& e) {
        if (!_reported)
            engine::log().error("the gun {} cannot load its {} '{}': {}",
                                Structure::ContentFiles::Object(owner), field, path, e.what());
        _reported = true;
        return nullptr;
    }
    if (found == nullptr) {
        if (!_reported)
            engine::log().error("the gun {} has no template at its {} '{}': it does not fire",
                                Structure::ContentFiles::Object(owner), field, path);
        _reported = true;
        return nullptr;
    }
    _template.reset(found);
    _resolvedPath = path;
    return found;
}

// The projectile, fire point and shooter must be non-null: they are dereferenced without a check.
engine::GameObject& fire(const Shot& shot) {
    engine::GameObject& clone = shot.firePoint->engine().instantiate(
        *shot.projectile, shot.firePoint->transform().position(), glm::quat(1, 0, 0, 0));
    // The rotation must come before SetSpeed, which derives the velocity from the facing.
    clone.transform().setRotation(shot.shooter->transform().rotation());
    if (auto* mover = clone.getComponent<ProjectileMover>()) mover->SetSpeed(shot.speed);
    return clone;
}

} // namespace Structure::ServiceLayer::LandGame::GunsControllers
