// The engine's construction and teardown. The rest of its work is in the files named at the top
// of Engine.h.
#include "engine/Engine.h"

#include <exception>
#include <stdexcept>

namespace engine {

Engine::Engine(Options options)
    : runState_(RunState::joinAtWork()), resources_(std::move(options.contentRoot)), physics_(*this),
      ui_(*this), persistent_(std::make_unique<Scene>(*this, lifecycle(), "persistent")),
      active_(std::make_unique<Scene>(*this, lifecycle(), "untitled")) {
    services_.fillDefaults();
    // Templates may be cloned before any scene loads (tools, tests): the layer table is read now.
    // A broken one is told when the first scene loads, as that scene's fault.
    try {
        loadCollisionLayers();
    } catch (const std::exception&) {
        collisionLayersError_ = std::current_exception();
    }
}

Engine::~Engine() {
    // Hooks of the remaining objects still run (colliders leave the physics, sources stop).
    const TimeSource atWork(clock_);
    const RunStateScope runAtWork(*runState_);
    for (Scene* s : {active_.get(), persistent_.get()})
        for (GameObject* r : s->roots())
            teardown(*r);
    endAllRoutines();
    active_.reset();
    persistent_.reset();
    resources_.releaseAll();
}

} // namespace engine
