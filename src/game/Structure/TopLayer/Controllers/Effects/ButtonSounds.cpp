/*
 * Gives the object one audio source at start and hooks the buttons found below it to a shared
 * handler that plays the clip as a one-shot.
 */
#include "Structure/TopLayer/Controllers/Effects/ButtonSounds.h"

#include "engine/Fields.h"
#include "engine/Registry.h"
#include "engine/Widgets.h"

#include <algorithm>

namespace Structure::TopLayer::Controllers::Effects {

void registerButtonSounds(engine::ComponentRegistry& types) {
    types.add<ButtonSounds>("ButtonSounds");
}

void ButtonSounds::describe(engine::FieldVisitor& v) {
    v.field("clip", clip);
    v.field("volume", volume);
    v.field("silent", silent);
}

void ButtonSounds::onStart() {
    auto& source = gameObject().addComponent<engine::AudioSource>();
    source.ignoreListenerPause = true;
    _source.reset(&source);
    // The search runs once and takes in inactive buttons too, so those on hidden panels already
    // click when their panel shows. A button added later stays mute.
    for (engine::Button* b : gameObject().getComponentsInChildren<engine::Button>(true)) {
        if (std::find(silent.begin(), silent.end(), b->gameObject().name()) != silent.end()) continue;
        b->onPress.add({this, &ButtonSounds::click});
        ++_wired;
    }
}

void ButtonSounds::click() {
    if (engine::AudioSource* s = _source.get(); s != nullptr && clip) s->playOneShot(clip.value, volume);
}

} // namespace Structure::TopLayer::Controllers::Effects
