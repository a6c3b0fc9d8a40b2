#pragma once
// Scene objects and their components.
//
// Ownership: a scene owns its root objects, an object owns its children and its components, the
// resource cache owns templates (objects that are in no scene and run no hooks). Everything else
// refers to objects and components through Ref<T> handles.
//
// Component hooks (see Engine.h for the frame order):
//   onCreate     once, when the object first becomes active in a scene (in scene file order)
//   onEnable / onDisable   whenever the component becomes active-and-enabled or stops being so
//   onStart      once, before the component's first physics step or frame hook
//   onFixedUpdate / onUpdate / onLateUpdate
//   onDestroy    once, when the object or component is destroyed (only if onCreate ran)
//   onTriggerEnter / Stay / Exit(other)  after the physics step that found the contact

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Trackable.h"
#include "engine/Transform.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class AudioSystem;
class Collider;
class ComponentLifecycle;
class Engine;
class FieldVisitor;
class ContentCheck;
class GameObject;
class Physics;
class Resources;
class Scene;
class UiSystem;
struct Clock;
struct Services;

/// Families of the engine's own component classes, so that looking one up needs no dynamic_cast
/// (which compares type names as strings when the classes live in shared libraries). A class
/// that declares `kFamily` and `FamilyOwner = itself` adds its bit in its constructors; lookups
/// of that exact class test the bit, lookups of anything else (the game's classes, contracts)
/// still go through dynamic_cast.
enum ComponentFamily : std::uint32_t {
    kFamilyCollider = 1u << 0,
    kFamilyRigidbody = 1u << 1,
    kFamilyCanvas = 1u << 2,
    kFamilyWidget = 1u << 3,
    kFamilyImage = 1u << 4,
    kFamilyText = 1u << 5,
    kFamilyButton = 1u << 6,
    kFamilyProgressBar = 1u << 7,
    kFamilyMeshRenderer = 1u << 8,
    kFamilyCamera = 1u << 9,
    kFamilyLight = 1u << 10,
    kFamilyRenderSettings = 1u << 11,
    kFamilyParticleSystem = 1u << 12,
};

/// The per-frame hooks the engine calls on every live component of a class that has them. A
/// class has a hook when it (or a base between it and Component) overrides it; the engine's walk
/// for that hook visits only such components.
enum ComponentHook : std::uint8_t {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHooksAll = kHookFixedUpdate | kHookUpdate | kHookLateUpdate,
};
inline constexpr int kFrameHookCount = 3;

/// The trigger hooks, known the same way: the physics calls a contact's hook only on the
/// components whose class has it.
enum TriggerHook : std::uint8_t {
    kHookTriggerEnter = 1u << 0,
    kHookTriggerStay = 1u << 1,
    kHookTriggerExit = 1u << 2,
    kTriggerHooksAll = kHookTriggerEnter | kHookTriggerStay | kHookTriggerExit,
};

namespace detail {
/// Whether T's hook differs from Component's empty one. A hook that cannot be named from here
/// (overridden as protected or private, or ambiguous) counts as overridden.
#define ROADBLITZ_HOOK_OVERRIDDEN(hook, ...)                                                                 \
    template <class T>                                                                                       \
    constexpr bool overrides_##hook() {                                                                      \
        if constexpr (requires { &T::hook; })                                                                \
            return !std::is_same_v<decltype(&T::hook), void (Component::*)(__VA_ARGS__)>;                    \
        else                                                                                                 \
            return true;                                                                                     \
    }
ROADBLITZ_HOOK_OVERRIDDEN(onFixedUpdate)
ROADBLITZ_HOOK_OVERRIDDEN(onUpdate)
ROADBLITZ_HOOK_OVERRIDDEN(onLateUpdate)
ROADBLITZ_HOOK_OVERRIDDEN(onTriggerEnter, Collider&)
ROADBLITZ_HOOK_OVERRIDDEN(onTriggerStay, Collider&)
ROADBLITZ_HOOK_OVERRIDDEN(onTriggerExit, Collider&)
#undef ROADBLITZ_HOOK_OVERRIDDEN
} // namespace detail

/// The frame hooks class T has (ComponentHook bits).
template <class T>
constexpr std::uint8_t frameHooksOf() {
    return static_cast<std::uint8_t>((detail::overrides_onFixedUpdate<T>() ? kHookFixedUpdate : 0) |
                                     (detail::overrides_onUpdate<T>() ? kHookUpdate : 0) |
                                     (detail::overrides_onLateUpdate<T>() ? kHookLateUpdate : 0));
}

/// The trigger hooks class T has (TriggerHook bits).
template <class T>
constexpr std::uint8_t triggerHooksOf() {
    return static_cast<std::uint8_t>((detail::overrides_onTriggerEnter<T>() ? kHookTriggerEnter : 0) |
                                     (detail::overrides_onTriggerStay<T>() ? kHookTriggerStay : 0) |
                                     (detail::overrides_onTriggerExit<T>() ? kHookTriggerExit : 0));
}

class Component : public Trackable {
public:
    Component() = default;
    /// Components are never copied: a clone is a new component with the fields its describe()
    /// lists (see ComponentRegistry), so nothing built at run time needs keeping out by hand.
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] Transform& transform() const;

    // The world this component lives in, through its object's scene. Each throws std::logic_error
    // for a component that is in no scene (on a template, or not yet added to an object).
    [[nodiscard]] Engine& engine() const;
    [[nodiscard]] Physics& physics() const;
    [[nodiscard]] AudioSystem& audio() const;
    [[nodiscard]] UiSystem& ui() const;
    [[nodiscard]] Services& services() const;
    [[nodiscard]] Resources& resources() const;
    [[nodiscard]] Clock& clock() const;
    /// True when engine() can be called.
    [[nodiscard]] bool inScene() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool isActiveAndEnabled() const;

    /// The registered type name ("BoxCollider", "PlayerCar"), or "" for an unregistered type.
    [[nodiscard]] const std::string& typeName() const;

    /// Editor-set fields, for content loading and for remapping references in clones.
    virtual void describe(FieldVisitor& /*fields*/) {}
    /// Values the component cannot work with, refused when its content is read: called once the
    /// whole file is built and its references resolved (see ContentCheck).
    virtual void checkContent(ContentCheck& /*check*/) const {}

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onFixedUpdate() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}

    /// Starts a routine hosted by this component; it runs to its first wait before this returns.
    RoutineHandle startRoutine(Routine routine);
    /// Ends every routine hosted by this component.
    void stopAllRoutines();

    template <class T>
    [[nodiscard]] T* getComponent() const;
    template <class T>
    [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* getComponentInParent() const;

    /// The frame hooks the engine calls on this component (ComponentHook bits): all of them unless
    /// the component was made knowing its class (by the registry or addComponent<T>).
    [[nodiscard]] std::uint8_t frameHooks() const { return frameHooks_; }
    /// Records the frame hooks of the component's class, before it becomes live: made by the
    /// registry and addComponent<T>; code that makes a component itself may call it with
    /// frameHooksOf<ItsClass>().
    void declareFrameHooks(std::uint8_t hooks);
    /// The trigger hooks the physics calls on this component (TriggerHook bits): all of them
    /// unless declared, as the frame hooks are (with triggerHooksOf<ItsClass>()).
    [[nodiscard]] std::uint8_t triggerHooks() const { return triggerHooks_; }
    void declareTriggerHooks(std::uint8_t hooks) { triggerHooks_ = hooks; }

    /// Whether this component belongs to all the given families (ComponentFamily bits).
    [[nodiscard]] bool inFamily(std::uint32_t families) const { return (families_ & families) == families; }

protected:
    /// For the engine's own classes: marks this component as one of a family (see ComponentFamily).
    void joinFamily(std::uint32_t family) { families_ |= family; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;   // onCreate ran
    bool started_ = false;   // onStart ran
    bool live_ = false;      // onEnable delivered and not yet disabled
    bool destroyed_ = false; // onDestroy ran
    std::uint8_t frameHooks_ = kHooksAll;
    std::uint8_t triggerHooks_ = kTriggerHooksAll;
    // Index in the engine's list of live components for each frame hook the class has, or -1.
    std::array<int, kFrameHookCount> hookSlots_{-1, -1, -1};
    std::uint32_t families_ = 0;
};

namespace detail {
template <class T>
concept OwnsFamily = std::is_base_of_v<Component, T> && requires {
    T::kFamily;
    typename T::FamilyOwner;
} && std::is_same_v<typename T::FamilyOwner, std::remove_cv_t<T>>;
} // namespace detail

/// `c` as a T, or nullptr: by the family bit for the engine's classes, else by dynamic_cast.
template <class T>
[[nodiscard]] T* componentAs(Component* c) {
    if constexpr (detail::OwnsFamily<std::remove_cv_t<T>>) {
        return c != nullptr && c->inFamily(std::remove_cv_t<T>::kFamily) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}
template <class T>
[[nodiscard]] const T* componentAs(const Component* c) {
    return componentAs<const T>(const_cast<Component*>(c));
}

class GameObject : public Trackable {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool compareTag(std::string_view tag) const { return tag_ == tag; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates this object; enable / disable (and first creation) hooks of the
    /// subtree run at once. Deactivating ends the routines hosted in the subtree.
    void setActive(bool active);

    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }

    /// The scene the object lives in; nullptr for a template.
    [[nodiscard]] Scene* scene() const { return scene_; }
    /// The engine of the object's scene; throws std::logic_error for a template.
    [[nodiscard]] Engine& engine() const;
    [[nodiscard]] bool isTemplate() const { return scene_ == nullptr; }
    /// True from destroy() until the end of the frame, when the object goes.
    [[nodiscard]] bool pendingDestroy() const { return pendingDestroy_; }

    [[nodiscard]] GameObject* parent() const;
    [[nodiscard]] GameObject& root();
    [[nodiscard]] std::vector<GameObject*> children() const;
    /// A descendant by relative path of names ("Turret/Barrel"), or nullptr.
    [[nodiscard]] GameObject* find(const std::string& path) const;
    /// The path of names from the root, for messages ("Car/Turret").
    [[nodiscard]] std::string path() const;
    /// The content file this object was read from, for messages: a template's file for the
    /// template and every copy of it, a scene's file for an object written in the scene; found on
    /// the object or its nearest ancestor that has one, "" for objects made only in code.
    [[nodiscard]] const std::string& contentFile() const;
    /// Set by the content loader; clones keep their source's.
    void setContentFile(std::string file) { contentFile_ = std::move(file); }

    // Component lookup. T may be a class or a contract; matches go through componentAs.
    template <class T>
    [[nodiscard]] T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    /// This object first, then its descendants depth first.
    template <class T>
    [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object first, then its ancestors.
    template <class T>
    [[nodiscard]] T* getComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->parent())
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> getComponentsInParent() const {
        std::vector<T*> out;
        for (const GameObject* o = this; o != nullptr; o = o->parent())
            for (T* t : o->getComponents<T>())
                out.push_back(t);
        return out;
    }

    template <class T, class... A>
    T& addComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        component->declareFrameHooks(frameHooksOf<T>());
        component->declareTriggerHooks(triggerHooksOf<T>());
        return static_cast<T&>(addComponent(std::move(component)));
    }
    /// Adds a component; in a scene its creation and enable hooks run at once.
    Component& addComponent(std::unique_ptr<Component> component);
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Adds a child object owned by this one (used by loaders; scenes use Engine::instantiate).
    GameObject& addChild(std::unique_ptr<GameObject> child);

    /// Counts moves of objects between parents and scenes (any engine), so that orders kept from
    /// one look-up to the next know when the hierarchy may have changed under them.
    [[nodiscard]] static std::uint64_t treeEpoch() { return treeEpoch_; }

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class Component;

    /// The part of the scene's engine that files components; throws std::logic_error for a template.
    [[nodiscard]] ComponentLifecycle& lifecycle() const;

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return;
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().collectInChildren<T>(out, includeInactive);
    }
    void refreshActive(bool parentActive);
    void reparent(GameObject* newParent, bool worldPositionStays);
    void setSceneRecursive(Scene* scene);
    void setActiveFlags(bool parentActive); // no hooks: for trees outside scenes
    std::unique_ptr<GameObject> detachChild(GameObject* child);

    std::string name_;
    std::string tag_ = "Untagged";
    std::string contentFile_; // only where it differs from the parent's (see contentFile())
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> ownedChildren_;
    Scene* scene_ = nullptr;
    static inline std::uint64_t treeEpoch_ = 0;
};

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return owner_->getComponentInParent<T>();
}

} // namespace engine
