// The life cycle of components and objects: hooks (guarded, so one faulty component cannot stop
// the frame), creation of objects and copies, and destruction at the end of the frame.
#include "engine/Engine.h"

#include "engine/Content.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>

namespace engine {

// ---- Hooks ----

void Engine::reportHookError(const Component& c, const char* hook, const char* what) {
    ++hookErrors_;
    const std::string where = c.owner_ ? c.owner_->path() : std::string("?");
    lastHookError_ = fmt::format("{} in {} of '{}' ({}): {}", "error", hook, where, c.typeName(), what);
    log().error("{} of {} on '{}' failed: {}", hook, c.typeName().empty() ? "a component" : c.typeName(),
                where, what);
}

// Ends the hook at the point where it threw and returns normally. Callers set their state flags
// before calling, so a hook that failed counts as run and is not repeated.
template <class F>
void Engine::guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // One faulty component must not stop the frame; the error is logged and counted.
        reportHookError(c, hook, e.what());
    }
}

// Runs onCreate at most once, even for a component that is disabled. The flag is set first, so a
// hook that leads back here does not start a second run.
void Engine::ensureCreated(Component& c) {
    if (c.created_ || c.destroyed_) return;
    c.created_ = true;
    guarded(c, "onCreate", [&] { c.onCreate(); });
}

// Files the component in one list per bit of frameHooks_ (a value of 5 means lists 0 and 2) and
// remembers its slot in each. This comes before onEnable, so a hook that disables its own
// component lets makeDead() find and clear those slots.
void Engine::makeLive(Component& c) {
    if (c.live_ || c.destroyed_) return;
    c.live_ = true;
    for (int h = 0; h < kFrameHookCount; ++h) {
        if ((c.frameHooks_ & (1u << h)) == 0) continue;
        c.hookSlots_[h] = static_cast<int>(hookLists_[h].size());
        hookLists_[h].push_back(&c);
    }
    // Being enabled again before the first start may queue it twice; runStarts() skips the second
    // entry through started_.
    if (!c.started_) pendingStart_.emplace_back(&c);
    guarded(c, "onEnable", [&] { c.onEnable(); });
}

// Empties the slots instead of erasing them: this may happen inside a runHook() pass, where
// erasing would shift later components and make the pass skip one.
void Engine::makeDead(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    for (int h = 0; h < kFrameHookCount; ++h) {
        std::vector<Component*>& list = hookLists_[h];
        const int slot = c.hookSlots_[h];
        if (slot >= 0 && slot < static_cast<int>(list.size()) && list[slot] == &c) {
            list[slot] = nullptr;
            liveHoles_ = true;
        }
        c.hookSlots_[h] = -1;
    }
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

// Closes the holes and renumbers the slots, so [A, null, B] becomes [A, B] and B's slot goes from
// 2 to 1. It must not be called during a runHook() pass, which relies on stable positions.
void Engine::compactLive() {
    if (!liveHoles_) return;
    for (int h = 0; h < kFrameHookCount; ++h) {
        std::vector<Component*>& list = hookLists_[h];
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i]->hookSlots_[h] = static_cast<int>(i);
    }
    liveHoles_ = false;
}

// Each component gets onCreate and then onEnable before the next one is looked at, and a parent's
// components come before its children. The loop reads the size again on each pass because hooks
// may add components.
void Engine::activate(GameObject& root) {
    if (!root.activeInHierarchy_ || root.pendingDestroy_) return;
    Ref<GameObject> self(&root);
    for (std::size_t i = 0; i < root.components_.size(); ++i) {
        Component& c = *root.components_[i];
        ensureCreated(c);
        if (!self || !root.activeInHierarchy_) return; // a hook deactivated or destroyed it
        if (c.enabled_ && !c.live_) makeLive(c);
    }
    // Taken after the object's own hooks, so children they added are included. The copy holds weak
    // references because a child's hooks may destroy or move its siblings; the parent check below
    // skips those that moved away.
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : root.transform_.children_)
        kids.emplace_back(&t->gameObject());
    for (auto& k : kids)
        if (GameObject* g = k.get(); g != nullptr && g->parent() == &root) activate(*g);
}

// The size is read again on each pass, so components made live by an onStart are started in the
// same call. Entries disabled before their start are dropped; makeLive() queues them again when
// they are enabled.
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

void Engine::runHook(ComponentHook which, void (Component::*hook)()) {
    // Indexed on each pass: a hook may make other components live, which grows the list.
    const std::vector<Component*>& list = hookLists_[std::countr_zero(static_cast<unsigned>(which))];
    // Components added during the pass wait for the next one. The list cannot shrink meanwhile, so
    // n stays a valid bound.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c == nullptr || !c->live_ || !c->started_) continue;
        try {
            (c->*hook)();
        } catch (const std::exception& e) {
            reportHookError(*c, "a frame hook", e.what());
        }
    }
}

// ---- Objects ----

GameObject& Engine::createObject(const std::string& name) {
    auto o = std::make_unique<GameObject>(name);
    GameObject& g = active_->adopt(std::move(o));
    g.setActiveFlags(true);
    return g;
}

// Places the tree, with its scene and active flags, but leaves the hooks to the caller's
// activate(). Under a parent it joins both the transform's child list and the list that owns it,
// and is active only if the parent is.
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
    // Set before activate(), so onCreate and onEnable already see the final position and rotation.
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
        // Only the due time is stored: 2.5 s asked for at game time 10 falls due at 12.5. Until
        // then the object is not marked and goes on as usual.
        destroyLater_.emplace_back(object, clock_.gameTime + delaySeconds);
        return;
    }
    if (object->pendingDestroy_) return;
    // The whole subtree is marked, so a later request to destroy a descendant at once is ignored;
    // the teardown of this object covers it.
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

// Safe to repeat: the flags keep onDisable and onDestroy from running twice. A component that
// never had onCreate gets no onDestroy, but is still marked so that it cannot be created or made
// live afterwards.
void Engine::retire(Component& c) {
    if (c.live_) makeDead(c);
    stopRoutines(c);
    if (c.created_ && !c.destroyed_) {
        c.destroyed_ = true;
        guarded(c, "onDestroy", [&] { c.onDestroy(); });
    }
    c.destroyed_ = true;
}

// Children are retired before their parent's own components, and nothing is freed here, so the
// hooks can still reach the whole tree.
void Engine::teardown(GameObject& o) {
    o.pendingDestroy_ = true;
    for (GameObject* c : o.children())
        teardown(*c);
    for (std::size_t i = 0; i < o.components_.size(); ++i) // hooks may add components
        retire(*o.components_[i]);
}

void Engine::processDestroys() {
    // Hooks may ask for more destroys, which the next round handles. The cap ends a chain that
    // keeps feeding itself; what is left stays queued for the next frame.
    for (int round = 0; round < 16; ++round) {
        for (auto it = destroyLater_.begin(); it != destroyLater_.end();) {
            if (!it->first) {
                it = destroyLater_.erase(it);
            } else if (clock_.gameTime + Clock::kEpsilon >= it->second) {
                // Without a delay this only adds to destroyNow_, so the iterator stays valid and
                // the object goes in this same round.
                destroy(it->first.get());
                it = destroyLater_.erase(it);
            } else {
                ++it;
            }
        }
        if (destroyNow_.empty() && destroyComponents_.empty()) return;

        // Moved out first, because hooks run below may add to the member list while this one is
        // being walked.
        std::vector<Ref<Component>> comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (c == nullptr) continue;
            GameObject* owner = c->owner_;
            retire(*c);
            // The reference is tested again because the hooks in retire() may have led to the
            // component being freed.
            if (ref) std::erase_if(owner->components_, [c](const auto& p) { return p.get() == c; });
        }

        std::vector<Ref<GameObject>> objects = std::move(destroyNow_);
        destroyNow_.clear();
        // All objects are torn down before the first is freed, so hooks can still use others that
        // die in the same round.
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) teardown(*o);
        compactLive();
        for (auto& ref : objects) {
            GameObject* o = ref.get();
            // Already freed along with an ancestor that was earlier in the list.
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

} // namespace engine
