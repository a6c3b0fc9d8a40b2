/*
 * Credits a gift with enemies that vanish while inside a weapon's trigger. Enter and stay events
 * keep a list of enemy roots with their tag and last position, and an exit takes the enemy off the
 * list. The late update then refreshes living entries and settles those destroyed since, so each
 * entry is counted or dropped once.
 */
#include "Structure/ServiceLayer/LandGame/GiftControllers/GiftReach.h"

#include "Structure/ServiceLayer/LandGame/GiftControllers/CarGiftBase.h"

#include "engine/Fields.h"
#include "engine/Physics.h"
#include "engine/Registry.h"

#include <algorithm>

namespace Structure::ServiceLayer::LandGame::GiftControllers {

void registerGiftReach(engine::ComponentRegistry& types) {
    types.add<GiftReach>("GiftReach");
}

namespace {
// How far behind the car an enemy may be and still count: a little, for one that was just passed.
constexpr float kBehindMargin = 5;
} // namespace

void GiftReach::describe(engine::FieldVisitor& v) {
    v.field("Tags", Tags);
}

void GiftReach::watch(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (std::find(Tags.begin(), Tags.end(), object.tag()) == Tags.end()) return;
    // Entries are keyed by root, so an enemy with several colliders has one entry, under the tag
    // of the first one seen.
    engine::GameObject& root = object.root();
    for (Watched& w : _inReach)
        if (w.root.get() == &root) {
            w.z = root.transform().position().z;
            return;
        }
    _inReach.push_back({engine::Ref<engine::GameObject>(&root), object.tag(), root.transform().position().z});
}

void GiftReach::onTriggerExit(engine::Collider& other) {
    engine::GameObject* root = &other.gameObject().root();
    // One collider leaving drops the whole enemy; a stay event from another of its colliders adds
    // it again.
    std::erase_if(_inReach, [root](const Watched& w) { return w.root.get() == root; });
}

void GiftReach::onLateUpdate() {
    if (_inReach.empty()) return;
    auto* gift = gameObject().getComponentInParent<CarGiftBase>();
    const float carZ = gameObject().root().transform().position().z;
    std::erase_if(_inReach, [&](Watched& w) {
        engine::GameObject* root = w.root.get();
        if (root != nullptr && !root->pendingDestroy()) {
            // Stored every frame, because a destroyed root can no longer be asked where it was.
            w.z = root->transform().position().z;
            return false;
        }
        // With the car at z 100, an enemy last seen at 95 counts and one at 94 does not; both
        // leave the list.
        if (gift != nullptr && w.z >= carZ - kBehindMargin) gift->CountDestroyedInReach(w.tag);
        return true;
    });
}

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
