#pragma once
// The game's music: one loop for the whole process. The first MusicLoop kept alive across scene
// loads plays it; one that a later scene brings along defers to it and switches itself off, so a
// restart or the shop does not start the music again. It plays over the pause (menus included) and
// follows the audio switch through the master volume.

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Structure::TopLayer::Controllers::Effects {

class MusicLoop : public engine::Component {
public:
    engine::Asset<engine::AudioClip> clip;
    float volume = 0.3f;

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;

    [[nodiscard]] engine::AudioSource* source() const { return _source.get(); }

private:
    engine::Ref<engine::AudioSource> _source;
};

} // namespace Structure::TopLayer::Controllers::Effects
