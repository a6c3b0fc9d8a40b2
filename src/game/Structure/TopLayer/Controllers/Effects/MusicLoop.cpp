/*
 * Decides at creation whether this object becomes the music player or steps aside for one already
 * in the persistent scene. The winner starts its loop and moves its object to that scene. Its
 * updates then steer the volume towards the ducked or full share.
 */
#include "Structure/TopLayer/Controllers/Effects/MusicLoop.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Registry.h"
#include "engine/Services.h"
#include "engine/Time.h"

#include <algorithm>

namespace Structure::TopLayer::Controllers::Effects {

void registerMusicLoop(engine::ComponentRegistry& types) {
    types.add<MusicLoop>("MusicLoop");
}

void MusicLoop::describe(engine::FieldVisitor& v) {
    v.field("clip", clip);
    v.field("volume", volume);
    v.field("adDuck", adDuck);
    v.field("duckSeconds", duckSeconds);
}

void MusicLoop::onCreate() {
    // An instance without a source, such as one that had no clip, does not count as playing and
    // cannot block this one.
    for (engine::GameObject* root : engine().persistentScene().roots())
        if (auto* kept = root->getComponent<MusicLoop>();
            kept != nullptr && kept != this && kept->source() != nullptr) {
            gameObject().setActive(false);
            return;
        }
    if (!clip) return;
    auto& s = gameObject().addComponent<engine::AudioSource>();
    s.ignoreListenerPause = true;
    s.setLoop(true);
    s.setVolume(volume);
    s.setClip(clip.value, clip.path);
    s.play();
    _source.reset(&s);
    engine().dontDestroyOnLoad(gameObject());
}

void MusicLoop::onUpdate() {
    engine::AudioSource* s = _source.get();
    if (s == nullptr) return;
    const engine::IAdvertisingService* ads = services().ads.get();
    const float target = ads != nullptr && ads->isShowingFullScreen() ? adDuck : 1.0f;
    if (_duck == target) return;
    // Real time: a full-screen ad stops the game's clock.
    const float step =
        duckSeconds > 0 ? float(engine::Time::unscaledDeltaTime()) * (1 - adDuck) / duckSeconds : 1;
    // With the defaults, a 0.03 s frame moves the share by 0.085. Min and max stop it exactly on
    // the target, which the equality check above relies on.
    _duck = _duck < target ? std::min(target, _duck + step) : std::max(target, _duck - step);
    s->setVolume(volume * _duck);
}

} // namespace Structure::TopLayer::Controllers::Effects
