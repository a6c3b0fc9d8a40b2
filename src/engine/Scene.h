#pragma once
// A loaded scene: owns its root objects (and through them every object in it) and knows the
// engine that runs it, which is how its objects reach their world, and the part of that engine
// that files their components as they come and go (ComponentLifecycle).

#include "engine/Fwd.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
public:
    Scene(Engine& engine, ComponentLifecycle& lifecycle, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    /// The engine that runs this scene.
    [[nodiscard]] Engine& engine() const { return *engine_; }
    [[nodiscard]] std::vector<GameObject*> roots() const;
    /// Objects in the scene, descendants included.
    [[nodiscard]] std::size_t objectCount() const;

    // Queries over the objects that are active in hierarchy, depth first in tree order.
    [[nodiscard]] GameObject* findWithTag(const std::string& tag) const;
    /// Appends every active object carrying `tag`.
    void collectWithTag(const std::string& tag, std::vector<GameObject*>& out) const;
    [[nodiscard]] GameObject* find(const std::string& name) const;

    /// Takes a tree into the scene as a root (no hooks run; see Engine::activate).
    GameObject& adopt(std::unique_ptr<GameObject> root);

private:
    friend class Engine;
    friend class GameObject;
    friend class Component;
    std::unique_ptr<GameObject> release(GameObject& root);
    [[nodiscard]] ComponentLifecycle& lifecycle() const { return *lifecycle_; }

    Engine* engine_;
    ComponentLifecycle* lifecycle_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine
