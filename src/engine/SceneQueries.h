#pragma once
// Queries over the scenes an engine has loaded: its active scene and its persistent one. The
// pieces that look objects up (widgets finding canvases, the main camera) take this instead of
// the whole engine; Engine is one.

#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class SceneQueries {
public:
    [[nodiscard]] virtual Scene& activeScene() const = 0;
    /// Where objects kept across scene loads live.
    [[nodiscard]] virtual Scene& persistentScene() const = 0;
    /// Both scenes: the persistent one, then the active one.
    [[nodiscard]] std::vector<Scene*> scenes() const { return {&persistentScene(), &activeScene()}; }

    // Objects that are active in either scene, the active scene searched first.
    [[nodiscard]] GameObject* findWithTag(const std::string& tag) const;
    [[nodiscard]] std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    [[nodiscard]] GameObject* find(const std::string& name) const;
    /// The first component of type T in either scene, the persistent scene searched first.
    template <class T>
    [[nodiscard]] T* findObjectOfType() const {
        for (Scene* s : scenes())
            for (GameObject* r : s->roots())
                if (T* t = r->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    /// Live objects in both scenes (for benchmarks and tests).
    [[nodiscard]] std::size_t objectCount() const;

protected:
    ~SceneQueries() = default;
};

} // namespace engine
