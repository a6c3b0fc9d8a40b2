/*
 * Listens for the player's death through the camera controller's game and turns it into a fading
 * camera offset. The event only resets the clock; late update does the moving. Each late update
 * first removes the offset of the previous one, then adds a new one while the shake lasts.
 */
#include "Structure/TopLayer/Controllers/Effects/CrashShake.h"

#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"
#include "Structure/TopLayer/Controllers/CameraController.h"

#include "engine/Fields.h"
#include "engine/Registry.h"
#include "engine/Time.h"

#include <cmath>

namespace Structure::TopLayer::Controllers::Effects {

void registerCrashShake(engine::ComponentRegistry& types) {
    types.add<CrashShake>("CrashShake");
}

void CrashShake::describe(engine::FieldVisitor& v) {
    v.field("amplitude", amplitude);
    v.field("seconds", seconds);
    v.field("frequency", frequency);
}

void CrashShake::onStart() {
    // The game controller has given the camera its game by now (it wires the camera on creation).
    auto* camera = gameObject().getComponent<CameraController>();
    auto* game = camera != nullptr ? camera->GameFactory() : nullptr;
    if (game != nullptr) game->PlayerKilledObservable().add({this, &CrashShake::playerKilled});
}

void CrashShake::playerKilled(int /*reviveCount*/, bool /*adsRemoved*/, int /*costPerRevive*/) {
    Shake();
}

void CrashShake::Shake() {
    _elapsed = 0;
}

void CrashShake::takeBack() {
    if (_applied == glm::vec3(0)) return;
    transform().setPosition(transform().position() - _applied);
    _applied = glm::vec3(0);
}

void CrashShake::onLateUpdate() {
    // Comes before the check below, so that the last offset is also removed once the shake has run
    // out.
    takeBack();
    if (!shaking()) return;
    _elapsed += engine::Time::unscaledDeltaTime();
    // Checked again after the clock moved: past the end the squared falloff would grow again
    // instead of staying at zero.
    if (!shaking()) return;
    const float t = static_cast<float>(_elapsed);
    const float left = 1 - t / seconds;
    // Halfway through, left is 0.5, so the default 0.9 is down to 0.225.
    const float a = amplitude * left * left;
    const float w = 6.2831853f * frequency * t;
    // Two unrelated rates per axis read as a jolt rather than a wobble.
    const glm::vec3 offset =
        transform().right() * (a * (std::sin(w) * 0.7f + std::sin(w * 1.7f + 1.3f) * 0.3f)) +
        transform().up() * (a * (std::cos(w * 1.3f) * 0.6f + std::sin(w * 2.1f) * 0.4f));
    transform().setPosition(transform().position() + offset);
    _applied = offset;
}

void CrashShake::onDisable() {
    takeBack();
    // Puts the clock past the end, so enabling the component again does not resume a cut-off
    // shake.
    _elapsed = 1e9;
}

} // namespace Structure::TopLayer::Controllers::Effects
