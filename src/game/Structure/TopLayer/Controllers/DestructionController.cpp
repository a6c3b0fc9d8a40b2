/*
 * Carries a trigger volume along the road with the car and destroys what enters it. The physics
 * step moves the volume once it is bound, and the trigger event does the removal, reaching the
 * run's census through the same game controller.
 */
#include "Structure/TopLayer/Controllers/DestructionController.h"

#include "Structure/CoreLayer/Interfaces/Helpers/IDestroyable.h"
#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"

#include "engine/Fields.h"
#include "engine/Physics.h"
#include "engine/Registry.h"

#include <fmt/format.h>

namespace Structure::TopLayer::Controllers {

void registerDestructionController(engine::ComponentRegistry& types) {
    types.add<DestructionController>("DestructionController");
}

void DestructionController::describe(engine::FieldVisitor& v) {
    v.field("DeltaZ", DeltaZ);
}

// With DeltaZ -10, a box centred at 1, 8 long and at scale 1 reaches 5, so its front lies at -5
// and passes; DeltaZ -4 would put it at 1 and fail. Boxes that are not triggers are skipped.
void DestructionController::checkContent(engine::ContentCheck& check) const {
    check.require(
        DeltaZ < 0, "DeltaZ",
        fmt::format("expected a distance below 0 (the clean-up follows behind the car), got {}", DeltaZ));
    // The volume's front, as far ahead of the car as it reaches, must stay behind it: the car is
    // destroyable too, and would be wrecked before it starts.
    const float scale = transform().localScale().z;
    for (const engine::BoxCollider* box : gameObject().getComponents<engine::BoxCollider>()) {
        if (!box->isTrigger) continue;
        const float reach = (box->center.z + box->size.z / 2) * scale;
        check.require(
            DeltaZ + reach < 0, "DeltaZ",
            fmt::format("at {} the clean-up volume reaches {} ahead of the car and would destroy it; "
                        "expected a distance below {}",
                        DeltaZ, DeltaZ + reach, -reach));
    }
}

// Only z follows the car; x and y stay as placed. Before binding, the volume does not move.
void DestructionController::onFixedUpdate() {
    if (!_bind) return;
    auto* game = _gameController.get();
    auto* player = game != nullptr ? game->Player() : nullptr;
    engine::GameObject* car = player != nullptr ? player->GetGameObject() : nullptr;
    if (car == nullptr) return; // between runs there is no car to follow
    glm::vec3 p = transform().position();
    p.z = car->transform().position().z + DeltaZ;
    transform().setPosition(p);
}

// Looks at the root, so touching any child collider removes the whole object.
void DestructionController::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& root = other.gameObject().root();
    if (auto* destroyable = root.getComponent<CoreLayer::Interfaces::Helpers::IDestroyable>()) {
        auto* game = _gameController.get();
        using Census = CoreLayer::Helpers::Census;
        // A named local, so it lasts until Destroy has returned; a temporary would end before the
        // call.
        const Census::CauseScope cause(game != nullptr ? game->RunCensus() : nullptr, Census::Cause::Cleanup);
        destroyable->Destroy(false);
    }
}

} // namespace Structure::TopLayer::Controllers
