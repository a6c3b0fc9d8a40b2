/*
 * Builds a detached, display-only tree from a template. A recursive walk recreates each object
 * with its transform and clones only the component types on a short list, so a component type
 * added to a template later is left out until Kept names it.
 */
#include "Structure/TopLayer/Controllers/ShowroomCopy.h"

#include "Structure/CoreLayer/Models/GunModel.h"
#include "Structure/CoreLayer/Models/PlayerModel.h"

#include "engine/Registry.h"
#include "engine/Render.h"

namespace Structure::TopLayer::Controllers {

namespace {

bool Kept(const engine::Component& c) {
    // dynamic_cast also accepts classes derived from these three, so a subclass of MeshRenderer is
    // kept too.
    return dynamic_cast<const engine::MeshRenderer*>(&c) != nullptr ||
           dynamic_cast<const CoreLayer::Models::PlayerModel*>(&c) != nullptr ||
           dynamic_cast<const CoreLayer::Models::GunModel*>(&c) != nullptr;
}

// Copies one object, then calls itself for each child; the returned pointer owns the whole
// subtree, and addChild passes that ownership to the parent.
std::unique_ptr<engine::GameObject> CopyOf(const engine::GameObject& source) {
    auto copy = std::make_unique<engine::GameObject>(source.name());
    copy->setTag(source.tag());
    copy->setActive(source.activeSelf());
    copy->transform().setLocalPosition(source.transform().localPosition());
    copy->transform().setLocalRotation(source.transform().localRotation());
    copy->transform().setLocalScale(source.transform().localScale());
    for (const auto& c : source.components()) {
        if (!Kept(*c)) continue;
        auto kept = engine::cloneComponent(*c);
        if (auto* car = dynamic_cast<CoreLayer::Models::PlayerModel*>(kept.get())) {
            // Its gun references point into the template, not into this copy.
            car->GunsList.clear();
            car->MainGun.reset();
        }
        copy->addComponent(std::move(kept));
    }
    for (const engine::GameObject* child : source.children())
        copy->addChild(CopyOf(*child));
    return copy;
}

} // namespace

std::unique_ptr<engine::GameObject> ShowroomCopy(const engine::GameObject& source) {
    return CopyOf(source);
}

} // namespace Structure::TopLayer::Controllers
