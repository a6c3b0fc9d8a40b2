/*
 * Keeps a reference to the progress bar found below the object and routes each change or read of
 * the health value through one lookup, which searches again whenever that reference is empty.
 * Without a bar, changes are dropped.
 */
#include "Structure/CoreLayer/Controllers/HealthProgress.h"

#include "Structure/ContentFiles.h"

#include "engine/Log.h"
#include "engine/Registry.h"

namespace Structure::CoreLayer::Controllers {

void registerHealthProgress(engine::ComponentRegistry& types) {
    types.add<HealthProgress>("HealthProgress");
}

void HealthProgress::onCreate() {
    // The result is not needed: this early lookup fills the cache and reports a missing bar at
    // creation instead of at the first change.
    bar();
}

engine::ProgressBar* HealthProgress::bar() const {
    if (engine::ProgressBar* b = _healthProgress.get()) return b;
    // Inactive descendants count: a bar authored hidden is still this vehicle's bar.
    _healthProgress.reset(gameObject().getComponentInChildren<engine::ProgressBar>(true));
    // The flag is never reset, so repeated failed lookups log one error per component.
    if (!_healthProgress && !_reportedMissing) {
        _reportedMissing = true;
        engine::log().error("the health bar {} has no progress bar among its children",
                            Structure::ContentFiles::Object(gameObject()));
    }
    return _healthProgress.get();
}

void HealthProgress::Increase(float value) {
    engine::ProgressBar* b = bar();
    if (b == nullptr) return;
    // Showing the bar is optional: without a parent, or with a parent that has no canvas, the
    // value still changes.
    if (engine::GameObject* parent = b->gameObject().parent()) {
        if (auto* canvas = parent->getComponent<engine::Canvas>(); canvas != nullptr && !canvas->enabled())
            canvas->setEnabled(true);
    }
    b->setValue(b->value() + value);
}

void HealthProgress::Decrease(float value) {
    engine::ProgressBar* b = bar();
    if (b == nullptr) return;
    if (engine::GameObject* parent = b->gameObject().parent(); parent != nullptr && !parent->activeSelf())
        parent->setActive(true);
    b->setValue(b->value() - value);
}

float HealthProgress::GetValue() const {
    const engine::ProgressBar* b = bar();
    return b != nullptr ? b->value() : 0.0f;
}

} // namespace Structure::CoreLayer::Controllers
