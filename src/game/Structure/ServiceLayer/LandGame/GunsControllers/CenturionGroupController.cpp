/*
 * Runs one endless routine that fires the group's guns in volleys, driven by a flag that trigger
 * contacts raise and the routine lowers. The guns and the looping audio source are set up on
 * creation, before the routine starts. Guns are held as references, so one that no longer exists
 * is passed over.
 */
#include "Structure/ServiceLayer/LandGame/GunsControllers/CenturionGroupController.h"

#include "engine/Physics.h"
#include "engine/Registry.h"

#include <algorithm>

namespace Structure::ServiceLayer::LandGame::GunsControllers {

void registerCenturionGroupController(engine::ComponentRegistry& types) {
    types.add<CenturionGroupController>("CenturionGroupController");
}

std::vector<engine::Ref<CenturionGunController>> gunsAround(engine::GameObject& owner) {
    // An owner without a parent searches from itself.
    engine::GameObject* top = owner.parent() != nullptr ? owner.parent() : &owner;
    std::vector<engine::Ref<CenturionGunController>> out;
    for (CenturionGunController* gun : top->getComponentsInChildren<CenturionGunController>())
        out.emplace_back(gun);
    return out;
}

bool tagIn(const std::string& tag, const std::vector<std::string>& tags) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void CenturionGroupController::describe(engine::FieldVisitor& v) {
    v.field("tags", tags);
    v.field("ShootingClip", ShootingClip);
    v.field("DelayRate", DelayRate);
}

void CenturionGroupController::onCreate() {
    Guns = gunsAround(gameObject());
    auto& source = gameObject().addComponent<engine::AudioSource>();
    source.setLoop(true);
    source.setClip(ShootingClip.value, ShootingClip.path);
    _shootingAudioSource.reset(&source);
}

void CenturionGroupController::onStart() {
    startRoutine(shooting());
}

void CenturionGroupController::onTriggerStay(engine::Collider& other) {
    if (tagIn(other.gameObject().tag(), tags)) gunsIsEnabled = true;
}

// The flag is lowered before the wait, so only a contact during the wait can raise it for the next
// pass. With DelayRate 0.2, a target that leaves 0.05 s into the wait still draws one more volley;
// the pass after that finds the flag down and stops the sound.
engine::Routine CenturionGroupController::shooting() {
    for (;;) {
        engine::AudioSource* source = _shootingAudioSource.get();
        if (gunsIsEnabled) {
            if (source != nullptr && !source->isPlaying()) source->play();
            co_await engine::WaitForEndOfFrame{};
            for (const auto& gun : Guns)
                if (CenturionGunController* g = gun.get()) g->Shoot();
            ++_volleys;
        } else if (source != nullptr && source->isPlaying()) {
            source->stop();
        }
        gunsIsEnabled = false;
        co_await engine::WaitForSeconds{DelayRate};
    }
}

} // namespace Structure::ServiceLayer::LandGame::GunsControllers
