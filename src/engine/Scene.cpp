// Scenes and the queries over them: objects by tag and by name, counts.
#include "engine/Scene.h"

#include "engine/GameObject.h"
#include "engine/SceneQueries.h"

#include <algorithm>

namespace engine {

namespace {

// Counts the object itself and then its subtree, inactive objects included, unlike the searches
// below. A root with two children, one of which has a child, gives 1 + (1 + 1) + 1 = 4.
std::size_t countTree(const GameObject& o) {
    // Through the transforms: children() would build a list at every level.
    std::size_t n = 1;
    for (const Transform* c : o.transform().children())
        n += countTree(c->gameObject());
    return n;
}

// Depth first over active objects; stops at the first match when `all` is null.
void findTagged(GameObject& o, const std::string& tag, std::vector<GameObject*>* all, GameObject** first) {
    // An inactive object hides its whole subtree, so the walk ends here without looking at the
    // children.
    if (!o.activeInHierarchy()) return;
    if (o.tag() == tag) {
        if (first != nullptr && *first == nullptr) *first = &o;
        if (all != nullptr) all->push_back(&o);
        if (first != nullptr && all == nullptr) return;
    }
    for (GameObject* c : o.children()) {
        findTagged(*c, tag, all, first);
        // The recursion returns nothing, so a hit deeper down shows only in `first`; without this
        // test the remaining siblings would still be walked.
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

// ---- Scene ----

Scene::Scene(Engine& engine, ComponentLifecycle& lifecycle, std::string name)
    : engine_(&engine), lifecycle_(&lifecycle), name_(std::move(name)) {}

// Defined here, where GameObject.h is included, because destroying the unique_ptrs in roots_ needs
// the complete type.
Scene::~Scene() = default;

// The list is a fresh copy of non-owning pointers, so roots may be adopted or released while a
// caller walks it; a pointer lasts only as long as its object.
std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_)
        out.push_back(r.get());
    return out;
}

std::size_t Scene::objectCount() const {
    std::size_t n = 0;
    for (const auto& r : roots_)
        n += countTree(*r);
    return n;
}

GameObject* Scene::findWithTag(const std::string& tag) const {
    GameObject* first = nullptr;
    for (const auto& r : roots_) {
        findTagged(*r, tag, nullptr, &first);
        if (first != nullptr) return first;
    }
    return nullptr;
}

// Adds to `out` without clearing it, which lets findAllWithTag gather both scenes into one list.
void Scene::collectWithTag(const std::string& tag, std::vector<GameObject*>& out) const {
    for (const auto& r : roots_)
        findTagged(*r, tag, &out, nullptr);
}

GameObject* Scene::find(const std::string& name) const {
    for (const auto& r : roots_)
        if (GameObject* f = findNamed(*r, name)) return f;
    return nullptr;
}

// `root` must not be null. The reference is taken before the move empties the pointer, and it
// stays valid because only ownership moves, not the object.
GameObject& Scene::adopt(std::unique_ptr<GameObject> root) {
    GameObject& g = *root;
    g.setSceneRecursive(this);
    roots_.push_back(std::move(root));
    return g;
}

// Gives ownership back to the caller, or null when the object is not a root of this scene. The
// tree's scene pointer is not touched here; adopt sets the new one.
std::unique_ptr<GameObject> Scene::release(GameObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    roots_.erase(it);
    return out;
}

// ---- Queries over an engine's scenes (the active scene first, then the persistent one) ----

GameObject* SceneQueries::findWithTag(const std::string& tag) const {
    for (const Scene* s : {&activeScene(), &persistentScene()})
        if (GameObject* g = s->findWithTag(tag)) return g;
    return nullptr;
}

std::vector<GameObject*> SceneQueries::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> all;
    for (const Scene* s : {&activeScene(), &persistentScene()})
        s->collectWithTag(tag, all);
    return all;
}

GameObject* SceneQueries::find(const std::string& name) const {
    for (const Scene* s : {&activeScene(), &persistentScene()})
        if (GameObject* g = s->find(name)) return g;
    return nullptr;
}

std::size_t SceneQueries::objectCount() const {
    return activeScene().objectCount() + persistentScene().objectCount();
}

} // namespace engine
