// Scene loading: now (before the first frame, tools, tests) or at the end of the frame; objects
// marked to survive stay in the persistent scene.
#include "engine/Engine.h"

#include "engine/Content.h"
#include "engine/Resources.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

bool Engine::canLoadScene(const std::string& name) const {
    return resources_.sceneExists(name);
}

// The name is stored without a check, and a second request made before the first is consumed
// replaces it.
void Engine::loadScene(const std::string& name) {
    pendingScene_ = name;
    hasPendingScene_ = true;
}

std::filesystem::path Engine::collisionLayersFile() const {
    return (resources_.root() / kCollisionLayersFile).lexically_normal();
}

// Runs ahead of every scene load but reads the file once. A missing file also sets the flag, so
// the disk is not looked at again; a failed read or parse leaves it unset, so the next load
// retries. A stored error is rethrown on each call.
void Engine::loadCollisionLayers() {
    if (collisionLayersError_) std::rethrow_exception(collisionLayersError_);
    if (collisionLayersRead_) return;
    const std::filesystem::path file = collisionLayersFile();
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw ContentError(file.string(), "", "", "cannot be read");
        std::ostringstream text;
        text << in.rdbuf();
        physics_.setLayers(CollisionLayers::parse(text.str(), file.string()));
    }
    collisionLayersRead_ = true;
}

void Engine::loadSceneNow(const std::string& name) {
    if (!canLoadScene(name)) throw std::runtime_error("there is no scene named '" + name + "'");
    loadCollisionLayers();
    // The new roots are fully built before replaceScene tears anything down, so a file that fails
    // to load leaves the active scene as it was.
    auto roots = loadSceneFile(resources_.sceneFile(name), resources_);
    replaceScene(std::make_unique<Scene>(*this, lifecycle(), name), std::move(roots));
}

void Engine::loadSceneText(const std::string& json, const std::string& name) {
    loadCollisionLayers();
    auto roots = engine::loadSceneText(json, name, resources_);
    replaceScene(std::make_unique<Scene>(*this, lifecycle(), name), std::move(roots));
}

void Engine::replaceScene(std::unique_ptr<Scene> next, std::vector<std::unique_ptr<GameObject>> roots) {
    const TimeSource atWork(clock_);
    const RunStateScope runAtWork(*runState_);
    for (GameObject* r : active_->roots())
        teardown(*r);
    compactLive();
    destroyNow_.clear();
    destroyComponents_.clear();
    std::erase_if(destroyLater_, [](const auto& p) { return !p.first || p.first->scene() != nullptr; });
    ui_.clear();
    active_ = std::move(next);
    // Handles rather than pointers, because the hooks of one root can destroy or reparent another
    // before its turn comes.
    std::vector<Ref<GameObject>> order;
    for (auto& r : roots) {
        GameObject& g = active_->adopt(std::move(r));
        g.setActiveFlags(true);
        order.emplace_back(&g);
    }
    // Activation waits until all roots are adopted, so the first root's hooks can already find the
    // later ones. Roots destroyed or given a parent meanwhile are skipped.
    for (auto& r : order)
        if (GameObject* g = r.get(); g != nullptr && g->parent() == nullptr) activate(*g);
    std::erase_if(destroyLater_, [](const auto& p) { return !p.first; });
    // A local copy stays valid even if a listener replaces the active scene.
    const std::string name = active_->name();
    sceneLoaded.raise(name);
}

// Moves the whole tree that holds the object, since a scene owns only roots. Templates and trees
// already in the persistent scene are left alone.
void Engine::dontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.root();
    if (root.scene_ == persistent_.get() || root.scene_ == nullptr) return;
    std::unique_ptr<GameObject> owned = root.scene_->release(root);
    if (owned) persistent_->adopt(std::move(owned));
    ++GameObject::treeEpoch_;
}

} // namespace engine
