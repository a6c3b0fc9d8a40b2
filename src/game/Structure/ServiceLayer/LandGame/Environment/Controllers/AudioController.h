#pragma once
// The master audio switch: the global pause, the master volume, the stored mute setting and
// one-shot sounds on its own source, among them the cues of the run's events (one clip each, set in
// the content). The pause and the volume belong to the process and survive
// scene loads; the stored volume lives in settings row 1.

#include "Structure/CoreLayer/Interfaces/Controllers/IAudioController.h"

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <memory>

namespace Structure::ServiceLayer::LandGame::Environment::Controllers {

class AudioController : public engine::Component,
                        public CoreLayer::Interfaces::Controllers::IAudioController {
public:
    void Pause() override;
    void Resume() override;
    void setVolume(float vaolume) override;
    /// Full volume if the stored volume is 0, otherwise mute; applied and stored at once.
    void ToggleVolume() override;
    /// Full volume if the stored volume is above 0, otherwise mute.
    void LoadAudioSettings() override;
    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& audioClip) override;
    void PlayCue(Cue cue) override;

    engine::Asset<engine::AudioClip> HitTakenClip;
    engine::Asset<engine::AudioClip> LaneChangeClip;
    engine::Asset<engine::AudioClip> ReviveClip;
    engine::Asset<engine::AudioClip> GiftBarFullClip;
    /// The lane change comes with every press: it plays softer than the other cues.
    float LaneChangeVolume = 0.5f;

    /// The source one-shots play on (added before the first frame).
    [[nodiscard]] engine::AudioSource* Source() const { return _audioSource.get(); }

    void describe(engine::FieldVisitor& v) override;
    void onStart() override;

private:
    engine::AudioSource& source();

    engine::Ref<engine::AudioSource> _audioSource;
};

} // namespace Structure::ServiceLayer::LandGame::Environment::Controllers
