#pragma once
// Every button below this object clicks when it is pressed: one source on this object, heard over
// a paused run (menus show while the run is paused) and silenced with the rest by the audio switch.
// Buttons named in `silent` (held controls such as the steering pads) stay quiet.

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Structure::TopLayer::Controllers::Effects {

class ButtonSounds : public engine::Component {
public:
    engine::Asset<engine::AudioClip> clip;
    float volume = 0.7f;
    std::vector<std::string> silent;

    void describe(engine::FieldVisitor& v) override;
    void onStart() override;

    /// Buttons that click (for tests and tools).
    [[nodiscard]] int wiredButtons() const { return _wired; }

private:
    void click();

    engine::Ref<engine::AudioSource> _source;
    int _wired = 0;
};

} // namespace Structure::TopLayer::Controllers::Effects
