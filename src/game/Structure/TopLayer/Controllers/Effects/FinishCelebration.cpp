/*
 * Turns the game's finished event into a timed show of particle volleys and one fanfare. Celebrate
 * resets the schedule and fires the first volley at once. The update then releases the rest as the
 * unscaled clock passes their times, and stops once both volleys and fanfare are done.
 */
#include "Structure/TopLayer/Controllers/Effects/FinishCelebration.h"

#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"
#include "Structure/TopLayer/Controllers/CameraController.h"

#include "engine/Fields.h"
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Time.h"

namespace Structure::TopLayer::Controllers::Effects {

void registerFinishCelebration(engine::ComponentRegistry& types) {
    types.add<FinishCelebration>("FinishCelebration");
}

void FinishCelebration::describe(engine::FieldVisitor& v) {
    v.field("fanfare", fanfare);
    v.field("volume", volume);
    v.field("fanfareDelay", fanfareDelay);
    v.field("volleys", volleys);
    v.field("interval", interval);
}

void FinishCelebration::onStart() {
    auto& source = gameObject().addComponent<engine::AudioSource>();
    source.ignoreListenerPause = true;
    _source.reset(&source);
    auto* camera = gameObject().getComponent<CameraController>();
    auto* game = camera != nullptr ? camera->GameFactory() : nullptr;
    if (game != nullptr) game->GameFinishedObservable().add({this, &FinishCelebration::gameFinished});
}

void FinishCelebration::gameFinished(bool /*adsRemoved*/, int /*wonGift*/, int /*freeOrAdsGift*/) {
    Celebrate();
}

void FinishCelebration::Celebrate() {
    // A call during a running celebration starts the whole schedule over, fanfare included.
    _running = true;
    _elapsed = 0;
    _fired = 0;
    _fanfarePlayed = false;
    volley();
}

void FinishCelebration::volley() {
    ++_fired;
    for (engine::ParticleSystem* p : gameObject().getComponentsInChildren<engine::ParticleSystem>())
        p->play();
}

void FinishCelebration::onUpdate() {
    if (!_running) return;
    if (!_fanfarePlayed && _elapsed >= fanfareDelay) {
        // Set even when there is no clip or source, since the end of the celebration waits for
        // this flag.
        _fanfarePlayed = true;
        if (engine::AudioSource* s = _source.get(); s != nullptr && fanfare)
            s->playOneShot(fanfare.value, volume);
    }
    // With the defaults, volleys are due at 0, 0.55, 1.1 and 1.65 s. One update fires at most one,
    // so after a long frame the overdue ones follow in the next updates.
    if (_fired < volleys && _elapsed >= interval * float(_fired)) volley();
    if (_fired >= volleys && _fanfarePlayed) _running = false;
    _elapsed += engine::Time::unscaledDeltaTime();
}

} // namespace Structure::TopLayer::Controllers::Effects
