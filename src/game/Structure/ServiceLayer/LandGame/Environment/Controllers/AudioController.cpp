/*
 * Controls the sound of the whole process and plays one-shots on a source of its own. Pause and
 * volume go straight to the engine's audio, while the mute choice also passes through the settings
 * service, to be read back by LoadAudioSettings. Clips and cues share the one source, which is
 * created on first need.
 */
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/AudioController.h"

#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Registry.h"

namespace Structure::ServiceLayer::LandGame::Environment::Controllers {

void registerAudioController(engine::ComponentRegistry& types) {
    types.add<AudioController>("AudioController");
}

using CoreLayer::DatabaseServices::SettingsUpdateService;

void AudioController::describe(engine::FieldVisitor& v) {
    v.field("HitTakenClip", HitTakenClip);
    v.field("LaneChangeClip", LaneChangeClip);
    v.field("ReviveClip", ReviveClip);
    v.field("GiftBarFullClip", GiftBarFullClip);
    v.field("LaneChangeVolume", LaneChangeVolume);
}

void AudioController::onStart() {
    source();
}

engine::AudioSource& AudioController::source() {
    // Also on demand: a one-shot asked for before the first frame still finds a source.
    if (!_audioSource) _audioSource.reset(&gameObject().addComponent<engine::AudioSource>());
    return *_audioSource;
}

void AudioController::Pause() {
    audio().setPaused(true);
}

void AudioController::Resume() {
    audio().setPaused(false);
}

void AudioController::setVolume(float vaolume) {
    audio().setMasterVolume(vaolume);
}

void AudioController::ToggleVolume() {
    SettingsUpdateService& settings = SettingsUpdateService::GetInstance();
    // Only 0 and 1 are ever written here: a stored 0.4 counts as audible, so the first toggle
    // stores 0 and the next stores 1, not 0.4.
    const float volume = settings.GetAudioVolume() == 0 ? 1.0f : 0.0f;
    setVolume(volume);
    settings.SetAudioVolume(volume);
}

void AudioController::LoadAudioSettings() {
    // Any stored level above 0 plays at full volume, and the setting itself is left as it was.
    setVolume(SettingsUpdateService::GetInstance().GetAudioVolume() > 0 ? 1.0f : 0.0f);
}

void AudioController::PlayOneShot(const std::shared_ptr<engine::AudioClip>& audioClip) {
    if (!audioClip) return; // nothing to play
    source().playOneShot(audioClip);
}

void AudioController::PlayCue(Cue cue) {
    // Stays null for a cue the switch does not know, which is then silent, like a cue whose clip
    // is not set in the content.
    const engine::Asset<engine::AudioClip>* clip = nullptr;
    float volume = 1;
    switch (cue) {
    case Cue::HitTaken:
        clip = &HitTakenClip;
        break;
    case Cue::LaneChange:
        clip = &LaneChangeClip;
        volume = LaneChangeVolume;
        break;
    case Cue::Revive:
        clip = &ReviveClip;
        break;
    case Cue::GiftBarFull:
        clip = &GiftBarFullClip;
        break;
    }
    if (clip == nullptr || !*clip) return;
    source().playOneShot(clip->value, volume);
}

} // namespace Structure::ServiceLayer::LandGame::Environment::Controllers
