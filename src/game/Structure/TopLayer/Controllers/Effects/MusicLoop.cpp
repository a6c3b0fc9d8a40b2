#include "Structure/TopLayer/Controllers/Effects/MusicLoop.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Registry.h"

namespace Structure::TopLayer::Controllers::Effects {

void registerMusicLoop(engine::ComponentRegistry& types) {
    types.add<MusicLoop>("MusicLoop");
}

void MusicLoop::describe(engine::FieldVisitor& v) {
    v.field("clip", clip);
    v.field("volume", volume);
}

void MusicLoop::onCreate() {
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

} // namespace Structure::TopLayer::Controllers::Effects
