/*
 * Keeps the object tree, its active flags and the component hooks in step. A change to the enabled
 * flag, the active flag, the parent or the component list first updates the stored state, then
 * asks the scene's ComponentLifecycle to create components, make them live or make them dead.
 * Objects in no scene take the same changes as plain flags, with no hooks run. Hooks may change
 * the tree while it is being walked, so state is tested again after each call that can run them.
 */
#include "engine/GameObject.h"

#include "engine/ComponentLifecycle.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Scene.h"

#include <algorithm>

namespace engine {

// ---- Component ----

Transform& Component::transform() const {
    return owner_->transform();
}

// Covers the component without an owner; one on a template passes this check and gets the error
// from GameObject::engine().
Engine& Component::engine() const {
    if (owner_ == nullptr) throw std::logic_error("a component that belongs to no object has no engine");
    return owner_->engine();
}
bool Component::inScene() const {
    return owner_ != nullptr && owner_->scene_ != nullptr;
}

// The template test is needed because an object's activeInHierarchy_ starts true even when it is
// in no scene.
bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ != nullptr && owner_->activeInHierarchy() && !owner_->isTemplate();
}

const std::string& Component::typeName() const {
    // The result is a reference, so an unregistered type needs an empty string that outlives the
    // call.
    static const std::string none;
    const ComponentType* t = ComponentRegistry::instance().typeOf(*this);
    return t ? t->name : none;
}

void Component::declareFrameHooks(std::uint8_t hooks) {
    // The engine files a live component under the hooks it had when it became live.
    if (live_) throw std::logic_error("the frame hooks of a live component cannot change");
    frameHooks_ = hooks;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Here only the flag is recorded. refreshActive() reads it when the object becomes active, so
    // a component disabled while inactive is created then but not made live.
    if (owner_ == nullptr || owner_->isTemplate() || !owner_->activeInHierarchy() || destroyed_) return;
    ComponentLifecycle& e = owner_->lifecycle();
    if (enabled) {
        e.ensureCreated(*this);
        // The creation hook may itself have disabled this component or already made it live, so
        // both are tested again.
        if (enabled_ && !live_) e.makeLive(*this);
    } else if (live_) {
        e.makeDead(*this);
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!inScene()) {
        log().warn("a routine cannot start on the inactive object '{}'", owner_ ? owner_->path() : "?");
        return {};
    }
    return owner_->lifecycle().startRoutine(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    if (inScene()) owner_->lifecycle().stopRoutines(*this);
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

Engine& GameObject::engine() const {
    if (scene_ == nullptr)
        throw std::logic_error("the template '" + path() + "' is in no scene, so it has no engine");
    return scene_->engine();
}

ComponentLifecycle& GameObject::lifecycle() const {
    if (scene_ == nullptr)
        throw std::logic_error("the template '" + path() + "' is in no scene, so it has no engine");
    return scene_->lifecycle();
}

GameObject::~GameObject() {
    // Children go first so that nothing below refers to a freed parent while it is destroyed.
    ownedChildren_.clear();
    components_.clear();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const GameObject* p = parent();
    // A root counts as having an active parent, so its own flag alone decides its state.
    refreshActive(p == nullptr || p->activeInHierarchy_);
}

// Recomputes the effective state and passes it down. With an inactive parent, setting a child's
// own flag from false to true gives false && true = false, which equals the stored value, so no
// hook runs.
void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return; // nothing below changes either
    // Stored before the hooks run, so they see the new state and a nested setActive() compares
    // against it.
    activeInHierarchy_ = now;
    if (scene_ != nullptr && !pendingDestroy_) {
        ComponentLifecycle& e = scene_->lifecycle();
        // Index loops: hooks may add components or children.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.destroyed_) continue;
            if (now) {
                e.ensureCreated(c);
                // activeInHierarchy_ is read again because the creation hook may have deactivated
                // this object; `now` would still say true.
                if (c.enabled_ && !c.live_ && activeInHierarchy_) e.makeLive(c);
            } else {
                if (c.live_) e.makeDead(c);
                // Outside the live test, so routines hosted by a disabled component end as well.
                e.stopRoutines(c);
            }
        }
    }
    // The children are captured as handles after this object's hooks have run. The children's own
    // hooks may destroy or move siblings, and the loop below skips those that are gone or no
    // longer have this parent.
    std::vector<Ref<GameObject>> kids;
    kids.reserve(transform_.children_.size());
    for (Transform* t : transform_.children_)
        kids.emplace_back(&t->gameObject());
    for (auto& k : kids)
        if (GameObject* g = k.get(); g != nullptr && g->parent() == this)
            g->refreshActive(activeInHierarchy_);
}

GameObject* GameObject::parent() const {
    return transform_.parent_ != nullptr ? &transform_.parent_->gameObject() : nullptr;
}

GameObject& GameObject::root() {
    return transform_.root().gameObject();
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(transform_.children_.size());
    for (Transform* t : transform_.children_)
        out.push_back(&t->gameObject());
    return out;
}

GameObject* GameObject::find(const std::string& path) const {
    Transform* t = transform_.find(path);
    return t ? &t->gameObject() : nullptr;
}

std::string GameObject::path() const {
    // Built from the leaf upwards: "Barrel", then "Turret/Barrel", then "Car/Turret/Barrel".
    std::string p = name_;
    for (const GameObject* o = parent(); o != nullptr; o = o->parent())
        p = o->name_ + "/" + p;
    return p;
}

const std::string& GameObject::contentFile() const {
    const GameObject* o = this;
    // Stops at the first object with a file of its own or at the root, whose string may be empty.
    while (o->contentFile_.empty() && o->parent() != nullptr)
        o = o->parent();
    return o->contentFile_;
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner must be set and the component stored before the hooks below run, as they reach
    // their object and siblings through it.
    c.owner_ = this;
    components_.push_back(std::move(component));
    if (scene_ != nullptr && activeInHierarchy_ && !pendingDestroy_) {
        ComponentLifecycle& e = scene_->lifecycle();
        e.ensureCreated(c);
        if (c.enabled_ && !c.live_ && activeInHierarchy_) e.makeLive(c);
    }
    return c;
}

GameObject& GameObject::addChild(std::unique_ptr<GameObject> child) {
    GameObject& g = *child;
    g.transform_.parent_ = &transform_;
    transform_.children_.push_back(&g.transform_);
    ownedChildren_.push_back(std::move(child));
    g.transform_.dirty_ = false;
    g.transform_.markDirty();
    if (scene_ == nullptr) {
        g.setActiveFlags(activeInHierarchy_);
    } else {
        // Start from inactive so the enable hooks of the new subtree run.
        g.setActiveFlags(false);
        // The scene must be set before refreshActive(), which runs hooks only for objects that
        // have one.
        g.setSceneRecursive(scene_);
        g.refreshActive(activeInHierarchy_);
    }
    return g;
}

// Hands ownership to the caller, or returns nullptr when the object is not a direct child. The
// detached child keeps its scene pointer and active flags until the caller files it elsewhere.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
    auto it = std::find_if(ownedChildren_.begin(), ownedChildren_.end(),
                           [child](const auto& p) { return p.get() == child; });
    if (it == ownedChildren_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    ownedChildren_.erase(it);
    std::erase(transform_.children_, &child->transform_);
    child->transform_.parent_ = nullptr;
    return out;
}

// Under an inactive parent, an object whose own flag is true gets false, and so do all its
// descendants.
void GameObject::setActiveFlags(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& c : ownedChildren_)
        c->setActiveFlags(activeInHierarchy_);
}

void GameObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : ownedChildren_)
        c->setSceneRecursive(scene);
}

void GameObject::reparent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    ++treeEpoch_;
    // A cycle would leave the subtree owning itself, cut off from any scene.
    if (newParent != nullptr && newParent->transform_.isChildOf(transform_))
        throw std::logic_error("cannot parent '" + name_ + "' under its own descendant");
    // The world pose is read while the old parent is still linked, since detaching clears the link
    // it is derived from.
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    const glm::vec3 worldScale = transform_.lossyScale();

    if (newParent == nullptr && scene_ == nullptr)
        throw std::logic_error("cannot move '" + path() + "' of a template to the root of a scene");

    // Take ownership out of the old holder.
    std::unique_ptr<GameObject> self;
    if (GameObject* old = parent()) {
        self = old->detachChild(this);
    } else if (scene_ != nullptr) {
        self = scene_->release(*this);
    }
    // A template root has neither a parent nor a scene to release it, so nothing was taken out and
    // the tree is still intact.
    if (!self) throw std::logic_error("cannot reparent the template root '" + name_ + "'");

    if (newParent != nullptr) {
        transform_.parent_ = &newParent->transform_;
        newParent->transform_.children_.push_back(&transform_);
        newParent->ownedChildren_.push_back(std::move(self));
        if (newParent->scene_ != scene_) setSceneRecursive(newParent->scene_);
    } else {
        scene_->adopt(std::move(self));
    }
    transform_.dirty_ = false;
    transform_.markDirty();
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        if (GameObject* p = parent()) {
            const glm::vec3 ps = p->transform_.lossyScale();
            // Divides out the new parent's scale per axis: world scale 2 under a parent scale of 4
            // gives local 0.5. A zero parent scale cannot be divided out, so that axis takes the
            // world value.
            transform_.setLocalScale(glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                               ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                               ps.z != 0 ? worldScale.z / ps.z : worldScale.z));
        } else {
            transform_.setLocalScale(worldScale);
        }
    }
    const GameObject* p = parent();
    // Comes last so that enable and disable hooks see the final parent and pose. If the effective
    // state is unchanged by the move, no hooks run.
    refreshActive(p == nullptr || p->activeInHierarchy_);
}

} // namespace engine
