#include "engine/Engine.h"

#include "engine/Content.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

struct RoutineState {
    Routine::Handle handle;
    Component* host = nullptr;
    std::weak_ptr<LifeToken> hostToken;
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;
    long long waitFrame = 0;
    bool running = false;
    bool done = false;
    bool stopRequested = false;

    void finish() {
        done = true;
        if (handle) {
            handle.destroy();
            handle = nullptr;
        }
    }
};

void RoutineHandle::stop() {
    auto s = state_.lock();
    if (!s || s->done) return;
    if (s->running) {
        s->stopRequested = true; // ends when it next suspends
    } else {
        s->finish();
    }
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopRequested;
}

namespace {
Engine* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-9;
} // namespace

// ---- Scene ----

Scene::~Scene() = default;

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_)
        out.push_back(r.get());
    return out;
}

namespace {
std::size_t countTree(const GameObject& o) {
    std::size_t n = 1;
    for (GameObject* c : o.children())
        n += countTree(*c);
    return n;
}
} // namespace

std::size_t Scene::objectCount() const {
    std::size_t n = 0;
    for (const auto& r : roots_)
        n += countTree(*r);
    return n;
}

GameObject& Scene::adopt(std::unique_ptr<GameObject> root) {
    GameObject& g = *root;
    g.setSceneRecursive(this);
    roots_.push_back(std::move(root));
    return g;
}

std::unique_ptr<GameObject> Scene::release(GameObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    roots_.erase(it);
    return out;
}

// ---- Engine: construction ----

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
    for (auto& r : routines_)
        r->finish();
    routines_.clear();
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

// ---- Component life cycle ----

void Engine::reportHookError(const Component& c, const char* hook, const char* what) {
    ++hookErrors_;
    const std::string where = c.owner_ ? c.owner_->path() : std::string("?");
    lastHookError_ = fmt::format("{} in {} of '{}' ({}): {}", "error", hook, where, c.typeName(), what);
    log().error("{} of {} on '{}' failed: {}", hook, c.typeName().empty() ? "a component" : c.typeName(),
                where, what);
}

template <class F>
void Engine::guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // One faulty component must not stop the frame; the error is logged and counted.
        reportHookError(c, hook, e.what());
    }
}

void Engine::ensureCreated(Component& c) {
    if (c.created_ || c.destroyed_) return;
    c.created_ = true;
    guarded(c, "onCreate", [&] { c.onCreate(); });
}

void Engine::makeLive(Component& c) {
    if (c.live_ || c.destroyed_) return;
    c.live_ = true;
    c.liveSlot_ = static_cast<int>(live_.size());
    live_.push_back(&c);
    if (!c.started_) pendingStart_.emplace_back(&c);
    guarded(c, "onEnable", [&] { c.onEnable(); });
}

void Engine::makeDead(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    if (c.liveSlot_ >= 0 && c.liveSlot_ < static_cast<int>(live_.size()) && live_[c.liveSlot_] == &c) {
        live_[c.liveSlot_] = nullptr;
        liveHoles_ = true;
    }
    c.liveSlot_ = -1;
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

void Engine::compactLive() {
    if (!liveHoles_) return;
    std::erase(live_, nullptr);
    for (std::size_t i = 0; i < live_.size(); ++i)
        live_[i]->liveSlot_ = static_cast<int>(i);
    liveHoles_ = false;
}

void Engine::activate(GameObject& root) {
    if (!root.activeInHierarchy_ || root.pendingDestroy_) return;
    Ref<GameObject> self(&root);
    for (std::size_t i = 0; i < root.components_.size(); ++i) {
        Component& c = *root.components_[i];
        ensureCreated(c);
        if (!self || !root.activeInHierarchy_) return; // a hook deactivated or destroyed it
        if (c.enabled_ && !c.live_) makeLive(c);
    }
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : root.transform_.children_)
        kids.emplace_back(&t->gameObject());
    for (auto& k : kids)
        if (GameObject* g = k.get(); g != nullptr && g->parent() == &root) activate(*g);
}

void Engine::runStarts() {
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (c == nullptr || c->started_ || !c->live_) continue;
        c->started_ = true;
        guarded(*c, "onStart", [&] { c->onStart(); });
    }
    std::erase_if(pendingStart_, [](const Ref<Component>& r) {
        const Component* c = r.get();
        return c == nullptr || c->started_ || !c->live_;
    });
}

void Engine::runHook(void (Component::*hook)()) {
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c == nullptr || !c->live_ || !c->started_) continue;
        try {
            (c->*hook)();
        } catch (const std::exception& e) {
            reportHookError(*c, "a frame hook", e.what());
        }
    }
}

// ---- The frame ----

void Engine::dispatchInput() {
    while (!input_.empty()) {
        InputEvent e = std::move(input_.front());
        input_.pop_front();
        if (inputTaken) inputTaken(clock_.frameCount, e);
        try {
            switch (e.kind) {
            case InputKind::PointerDown:
                ui_.pointerDown(e.position);
                break;
            case InputKind::PointerMove:
                ui_.pointerMove(e.position);
                break;
            case InputKind::PointerUp:
                ui_.pointerUp(e.position);
                break;
            case InputKind::KeyDown:
                ui_.keyDown(e.key);
                break;
            case InputKind::KeyUp:
                ui_.keyUp(e.key);
                break;
            }
        } catch (const std::exception& ex) {
            // A failing button handler must not stop the frame; it is counted like a hook error.
            ++hookErrors_;
            lastHookError_ = std::string("input handler: ") + ex.what();
            log().error("a button handler failed: {}", ex.what());
        }
    }
}

void Engine::fixedStep() {
    clock_.inFixedStep = true;
    runHook(&Component::onFixedUpdate);
    physics_.step(Clock::kFixedStep);
    clock_.inFixedStep = false;
}

void Engine::frame(double realSeconds) {
    Engine* saved = g_current;
    g_current = this;
    const double dt = std::clamp(realSeconds, 0.0, Clock::kMaxFrameTime);
    ++clock_.frameCount;
    if (frameBegun) frameBegun(clock_.frameCount, realSeconds);
    clock_.realTime += std::max(0.0, realSeconds);
    clock_.unscaledTime += dt;
    clock_.unscaledFrameTime = dt;
    clock_.frameTime = dt * clock_.timeScale;
    clock_.gameTime += clock_.frameTime;

    // 1. input
    dispatchInput();
    // 2. starts, then fixed steps
    runStarts();
    clock_.fixedAccumulator += clock_.frameTime;
    int steps = 0;
    while (clock_.fixedAccumulator + kTimeEpsilon >= Clock::kFixedStep &&
           steps < Clock::kMaxFixedStepsPerFrame) {
        clock_.fixedAccumulator -= Clock::kFixedStep;
        fixedStep();
        ++steps;
        runStarts();
    }
    if (steps == Clock::kMaxFixedStepsPerFrame)
        clock_.fixedAccumulator = std::min(clock_.fixedAccumulator, 0.0);
    // 3. frame hooks
    runStarts();
    runHook(&Component::onUpdate);
    // 4. routines
    resumeRoutines(WaitKind::NextFrame);
    // 5. late hooks
    runHook(&Component::onLateUpdate);
    // 6. rendering
    if (renderHook) renderHook();
    // 7. end-of-frame routines
    resumeRoutines(WaitKind::EndOfFrame);
    audio_.advance(dt);
    // 8. destroys, then a scene load
    processDestroys();
    compactLive();
    if (hasPendingScene_) {
        hasPendingScene_ = false;
        const std::string name = std::move(pendingScene_);
        try {
            loadSceneNow(name);
        } catch (const std::exception& e) {
            log().error("cannot load the scene '{}': {}", name, e.what());
        }
    }
    g_current = saved;
}

// ---- Routines ----

RoutineHandle Engine::startRoutine(Component& host, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = h;
    state->host = &host;
    state->hostToken = host.lifeToken();
    h.promise().state = state.get();
    if (host.owner_ == nullptr || host.owner_->isTemplate() || !host.owner_->activeInHierarchy()) {
        log().warn("a routine cannot start on the inactive object '{}'",
                   host.owner_ ? host.owner_->path() : "?");
        state->finish();
        return {};
    }
    routines_.push_back(state);
    resume(*state);
    return RoutineHandle(state);
}

void Engine::resume(RoutineState& r) {
    r.running = true;
    r.handle.promise().waitKind = WaitKind::None;
    r.handle.resume();
    r.running = false;
    auto& promise = r.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            if (auto* host = r.hostToken.expired() ? nullptr : r.host)
                reportHookError(*host, "a routine", e.what());
        } catch (...) {
            ++hookErrors_;
        }
        r.finish();
        return;
    }
    if (r.handle.done() || r.stopRequested) {
        r.finish();
        return;
    }
    r.wait = promise.waitKind == WaitKind::None ? WaitKind::NextFrame : promise.waitKind;
    r.waitFrame = clock_.frameCount;
    switch (r.wait) {
    case WaitKind::GameTime:
        r.wakeAt = clock_.gameTime + promise.waitSeconds;
        break;
    case WaitKind::RealTime:
        r.wakeAt = clock_.realTime + promise.waitSeconds;
        break;
    default:
        r.wakeAt = 0;
        break;
    }
}

void Engine::resumeRoutines(WaitKind phase) {
    const std::size_t n = routines_.size();
    bool anyDone = false;
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState* r = routines_[i].get();
        if (r->done) {
            anyDone = true;
            continue;
        }
        if (r->running) continue;
        if (r->hostToken.expired() || r->host->owner_ == nullptr || !r->host->owner_->activeInHierarchy()) {
            r->finish();
            anyDone = true;
            continue;
        }
        bool due = false;
        if (phase == WaitKind::EndOfFrame) {
            due = r->wait == WaitKind::EndOfFrame;
        } else if (clock_.frameCount > r->waitFrame) {
            switch (r->wait) {
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::GameTime:
                due = clock_.gameTime + kTimeEpsilon >= r->wakeAt;
                break;
            case WaitKind::RealTime:
                due = clock_.realTime + kTimeEpsilon >= r->wakeAt;
                break;
            default:
                break;
            }
        }
        if (!due) continue;
        std::shared_ptr<RoutineState> keep = routines_[i]; // the vector may grow while it runs
        resume(*keep);
        if (keep->done) anyDone = true;
    }
    if (anyDone) std::erase_if(routines_, [](const auto& r) { return r->done; });
}

void Engine::stopRoutines(const Component& host) {
    for (auto& r : routines_) {
        if (r->host != &host || r->done) continue;
        if (r->running) {
            r->stopRequested = true;
        } else {
            r->finish();
        }
    }
}

std::size_t Engine::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->done; }));
}

// ---- Objects ----

GameObject& Engine::createObject(const std::string& name) {
    auto o = std::make_unique<GameObject>(name);
    GameObject& g = active_->adopt(std::move(o));
    g.setActiveFlags(true);
    return g;
}

void Engine::attachNoHooks(std::unique_ptr<GameObject> tree, Transform* parent) {
    GameObject& g = *tree;
    if (parent != nullptr) {
        GameObject& p = parent->gameObject();
        if (p.isTemplate())
            throw std::logic_error("cannot instantiate under the template '" + p.name() + "'");
        g.transform_.parent_ = parent;
        parent->children_.push_back(&g.transform_);
        p.ownedChildren_.push_back(std::move(tree));
        g.setSceneRecursive(p.scene_);
        g.setActiveFlags(p.activeInHierarchy_);
    } else {
        active_->adopt(std::move(tree));
        g.setActiveFlags(true);
    }
    g.transform_.dirty_ = false;
    g.transform_.markDirty();
}

GameObject& Engine::instantiate(const GameObject& source, const glm::vec3& position,
                                const glm::quat& rotation, Transform* parent) {
    std::unique_ptr<GameObject> copy = cloneTree(source);
    GameObject& g = *copy;
    ++instantiatedByTag_[g.tag()];
    attachNoHooks(std::move(copy), parent);
    g.transform_.setPositionAndRotation(position, rotation);
    activate(g);
    return g;
}

GameObject& Engine::instantiate(const GameObject& source, Transform* parent) {
    std::unique_ptr<GameObject> copy = cloneTree(source);
    GameObject& g = *copy;
    ++instantiatedByTag_[g.tag()];
    attachNoHooks(std::move(copy), parent);
    activate(g);
    return g;
}

void Engine::destroy(GameObject* object, double delaySeconds) {
    if (object == nullptr) return;
    if (object->isTemplate()) {
        log().warn("ignored a request to destroy the template '{}'", object->path());
        return;
    }
    if (delaySeconds > 0) {
        destroyLater_.emplace_back(object, clock_.gameTime + delaySeconds);
        return;
    }
    if (object->pendingDestroy_) return;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->pendingDestroy_ = true;
        for (GameObject* c : o->children())
            stack.push_back(c);
    }
    destroyNow_.emplace_back(object);
}

void Engine::destroy(Component* component) {
    if (component == nullptr || component->owner_ == nullptr || component->owner_->isTemplate()) return;
    destroyComponents_.emplace_back(component);
}

void Engine::teardown(GameObject& o) {
    o.pendingDestroy_ = true;
    for (GameObject* c : o.children())
        teardown(*c);
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.live_) makeDead(c);
        stopRoutines(c);
        if (c.created_ && !c.destroyed_) {
            c.destroyed_ = true;
            guarded(c, "onDestroy", [&] { c.onDestroy(); });
        }
        c.destroyed_ = true;
    }
}

void Engine::processDestroys() {
    for (int round = 0; round < 16; ++round) {
        for (auto it = destroyLater_.begin(); it != destroyLater_.end();) {
            if (!it->first) {
                it = destroyLater_.erase(it);
            } else if (clock_.gameTime + kTimeEpsilon >= it->second) {
                destroy(it->first.get());
                it = destroyLater_.erase(it);
            } else {
                ++it;
            }
        }
        if (destroyNow_.empty() && destroyComponents_.empty()) return;

        std::vector<Ref<Component>> comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (c == nullptr) continue;
            GameObject* owner = c->owner_;
            if (c->live_) makeDead(*c);
            stopRoutines(*c);
            if (c->created_ && !c->destroyed_) {
                c->destroyed_ = true;
                guarded(*c, "onDestroy", [&] { c->onDestroy(); });
            }
            c->destroyed_ = true;
            if (ref) std::erase_if(owner->components_, [c](const auto& p) { return p.get() == c; });
        }

        std::vector<Ref<GameObject>> objects = std::move(destroyNow_);
        destroyNow_.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) teardown(*o);
        compactLive();
        for (auto& ref : objects) {
            GameObject* o = ref.get();
            if (o == nullptr) continue;
            std::unique_ptr<GameObject> owned;
            if (GameObject* p = o->parent()) {
                owned = p->detachChild(o);
            } else if (o->scene_ != nullptr) {
                owned = o->scene_->release(*o);
            }
            owned.reset();
        }
    }
}

namespace {
void findTagged(GameObject& o, const std::string& tag, std::vector<GameObject*>* all, GameObject** first) {
    if (!o.activeInHierarchy()) return;
    if (o.tag() == tag) {
        if (first != nullptr && *first == nullptr) *first = &o;
        if (all != nullptr) all->push_back(&o);
        if (first != nullptr && all == nullptr) return;
    }
    for (GameObject* c : o.children()) {
        findTagged(*c, tag, all, first);
        if (first != nullptr && *first != nullptr && all == nullptr) return;
    }
}

GameObject* findNamed(GameObject& o, const std::string& name) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (GameObject* c : o.children())
        if (GameObject* f = findNamed(*c, name)) return f;
    return nullptr;
}
} // namespace

GameObject* Engine::findWithTag(const std::string& tag) const {
    GameObject* first = nullptr;
    for (Scene* s : {active_.get(), persistent_.get()})
        for (GameObject* r : s->roots()) {
            findTagged(*r, tag, nullptr, &first);
            if (first != nullptr) return first;
        }
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> all;
    for (Scene* s : {active_.get(), persistent_.get()})
        for (GameObject* r : s->roots())
            findTagged(*r, tag, &all, nullptr);
    return all;
}

GameObject* Engine::find(const std::string& name) const {
    for (Scene* s : {active_.get(), persistent_.get()})
        for (GameObject* r : s->roots())
            if (GameObject* f = findNamed(*r, name)) return f;
    return nullptr;
}

std::size_t Engine::objectCount() const {
    return active_->objectCount() + persistent_->objectCount();
}

// ---- Scenes ----

bool Engine::canLoadScene(const std::string& name) const {
    return resources_.sceneExists(name);
}

void Engine::loadScene(const std::string& name) {
    pendingScene_ = name;
    hasPendingScene_ = true;
}

void Engine::loadSceneNow(const std::string& name) {
    if (!canLoadScene(name)) throw std::runtime_error("there is no scene named '" + name + "'");
    auto roots = loadSceneFile(resources_.sceneFile(name), resources_);
    replaceScene(std::make_unique<Scene>(*this, name), std::move(roots));
}

void Engine::loadSceneText(const std::string& json, const std::string& name) {
    auto roots = engine::loadSceneText(json, name, resources_);
    replaceScene(std::make_unique<Scene>(*this, name), std::move(roots));
}

void Engine::replaceScene(std::unique_ptr<Scene> next, std::vector<std::unique_ptr<GameObject>> roots) {
    Engine* saved = g_current;
    g_current = this;
    for (GameObject* r : active_->roots())
        teardown(*r);
    compactLive();
    destroyNow_.clear();
    destroyComponents_.clear();
    std::erase_if(destroyLater_, [](const auto& p) { return !p.first || p.first->scene() != nullptr; });
    ui_.clear();
    active_ = std::move(next);
    std::vector<Ref<GameObject>> order;
    for (auto& r : roots) {
        GameObject& g = active_->adopt(std::move(r));
        g.setActiveFlags(true);
        order.emplace_back(&g);
    }
    for (auto& r : order)
        if (GameObject* g = r.get(); g != nullptr && g->parent() == nullptr) activate(*g);
    std::erase_if(destroyLater_, [](const auto& p) { return !p.first; });
    const std::string name = active_->name();
    sceneLoaded.raise(name);
    g_current = saved;
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.root();
    if (root.scene_ == persistent_.get() || root.scene_ == nullptr) return;
    std::unique_ptr<GameObject> owned = root.scene_->release(root);
    if (owned) persistent_->adopt(std::move(owned));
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

// ---- Time ----

double Time::deltaTime() {
    const Clock& c = Engine::current().clock();
    return c.inFixedStep ? Clock::kFixedStep : c.frameTime;
}
double Time::unscaledDeltaTime() {
    return Engine::current().clock().unscaledFrameTime;
}
double Time::time() {
    return Engine::current().clock().gameTime;
}
double Time::unscaledTime() {
    return Engine::current().clock().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return Engine::current().clock().realTime;
}
double Time::timeScale() {
    return Engine::current().clock().timeScale;
}
void Time::setTimeScale(double scale) {
    Engine::current().clock().timeScale = std::max(0.0, scale);
}
long long Time::frameCount() {
    return Engine::current().clock().frameCount;
}

} // namespace engine
