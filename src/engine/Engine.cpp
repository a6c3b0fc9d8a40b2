// The engine's construction and teardown, and the transitional current-engine shortcuts. The rest
// of its work is in the files named at the top of Engine.h.
#include "engine/Engine.h"

#include <stdexcept>

namespace engine {

namespace {
Engine* g_current = nullptr;
} // namespace

Engine::CurrentScope::CurrentScope(Engine& engine) : saved(g_current) {
    g_current = &engine;
}

Engine::CurrentScope::~CurrentScope() {
    g_current = saved;
}

Engine::Engine(Options options)
    : resources_(std::move(options.contentRoot)), ui_(*this),
      persistent_(std::make_unique<Scene>(*this, "persistent")),
      active_(std::make_unique<Scene>(*this, "untitled")) {
    services_.fillDefaults();
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Hooks of the remaining objects still run (colliders leave the physics, sources stop).
    Engine* saved = g_current;
    g_current = this;
    for (Scene* s : {active_.get(), persistent_.get()})
        for (GameObject* r : s->roots())
            teardown(*r);
    endAllRoutines();
    active_.reset();
    persistent_.reset();
    resources_.releaseAll();
    g_current = (saved == this) ? previous_ : saved;
}

Engine& Engine::current() {
    if (g_current == nullptr) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::hasCurrent() {
    return g_current != nullptr;
}

// ---- Shortcuts ----

GameObject& instantiate(const GameObject& source, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return Engine::current().instantiate(source, position, rotation, parent);
}
GameObject& instantiate(const GameObject& source, Transform* parent) {
    return Engine::current().instantiate(source, parent);
}
void destroy(GameObject* object, double delaySeconds) {
    Engine::current().destroy(object, delaySeconds);
}
void destroy(Component* component) {
    Engine::current().destroy(component);
}
GameObject* findWithTag(const std::string& tag) {
    return Engine::current().findWithTag(tag);
}
std::vector<GameObject*> findAllWithTag(const std::string& tag) {
    return Engine::current().findAllWithTag(tag);
}
Resources& resources() {
    return Engine::current().resources();
}
void dontDestroyOnLoad(GameObject& object) {
    Engine::current().dontDestroyOnLoad(object);
}

} // namespace engine
