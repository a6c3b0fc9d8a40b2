/*
 * Records the object's authored local pose on creation, snaps it to the folded one, then blends
 * back a little each frame until the authored pose is reached and updates do nothing more.
 */
#include "Structure/ServiceLayer/LandGame/GiftControllers/GiftUnfold.h"

#include "engine/Fields.h"
#include "engine/Registry.h"
#include "engine/Time.h"

#include <algorithm>

namespace Structure::ServiceLayer::LandGame::GiftControllers {

void registerGiftUnfold(engine::ComponentRegistry& types) {
    types.add<GiftUnfold>("GiftUnfold");
}

void GiftUnfold::describe(engine::FieldVisitor& v) {
    v.field("foldedRotation", foldedRotation);
    v.field("foldedScale", foldedScale);
    v.field("seconds", seconds);
}

void GiftUnfold::onCreate() {
    _openRotation = transform().localRotation();
    _openScale = transform().localScale();
    _elapsed = 0;
    // A zero or negative duration counts as open from the start, so the authored pose stays and
    // Share never divides by such a value.
    _open = seconds <= 0;
    if (!_open) {
        transform().setLocalRotation(engine::Transform::fromEuler(foldedRotation));
        transform().setLocalScale(foldedScale);
    }
}

float GiftUnfold::Share() const {
    return _open ? 1.0f : std::clamp(_elapsed / seconds, 0.0f, 1.0f);
}

void GiftUnfold::onUpdate() {
    if (_open) return;
    _elapsed += static_cast<float>(engine::Time::deltaTime());
    // With seconds = 0.6 and 0.3 elapsed, t is 0.5 and eased is 0.75: three quarters of the way
    // open at half time.
    const float t = Share();
    // Ease out: quick at first, settling into place.
    const float eased = 1 - (1 - t) * (1 - t);
    const glm::quat folded = engine::Transform::fromEuler(foldedRotation);
    transform().setLocalRotation(engine::Transform::slerp(folded, _openRotation, eased));
    transform().setLocalScale(foldedScale + (_openScale - foldedScale) * eased);
    _open = t >= 1;
}

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
