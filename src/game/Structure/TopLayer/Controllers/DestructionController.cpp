#include "Structure/TopLayer/Controllers/DestructionController.h"

#include "Structure/CoreLayer/Interfaces/Helpers/IDestroyable.h"
#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"

#include "engine/Fields.h"
#include "engine/Physics.h"
#include "engine/Registry.h"

namespace Structure::TopLayer::Controllers {

static const engine::ComponentRegistration<DestructionController> kDestructionControllerReg{
    "DestructionController"};

void DestructionController::describe(engine::FieldVisitor& v) {
    v.field("DeltaZ", DeltaZ);
}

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

void DestructionController::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& root = other.gameObject().root();
    if (auto* destroyable = root.getComponent<CoreLayer::Interfaces::Helpers::IDestroyable>())
        destroyable->Destroy(false);
}

} // namespace Structure::TopLayer::Controllers
