#pragma once
// The game's music: one loop for the whole process. The first MusicLoop kept alive across scene
// loads plays it; one that a later scene brings along defers to it and switches itself off, so a
// restart or the shop does not start the music again. It plays over the pause (menus included) and
// follows the audio switch through the master volume. While a full-screen advertisement covers the
// game (a video plays its own sound) the music is ducked to `adDuck` of its volume, eased in and
// out over `duckSeconds` of real time.

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Structure::TopLayer::Controllers::Effects {

class MusicLoop : public engine::Component {
public:
    engine::Asset<engine::AudioClip> clip;
    float volume = 0.3f;
    float adDuck = 0.15f;
    float duckSeconds = 0.3f;

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onUpdate() override;

    [[nodiscard]] engine::AudioSource* source() const { return _source.get(); }

private:
    engine::Ref<engine::AudioSource> _source;
    float _duck = 1; // the share of `volume` playing now
};

} // namespace Structure::TopLayer::Controllers::Effects
