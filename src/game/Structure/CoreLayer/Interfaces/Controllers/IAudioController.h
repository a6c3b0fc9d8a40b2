#pragma once
// The game's audio: pause, volume, one-shot clips and the cues of the run's events.

#include <memory>

namespace engine {
struct AudioClip;
}

namespace Structure::CoreLayer::Interfaces::Controllers {

class IAudioController {
public:
    /// Events of the run the player hears; which clip each plays is the audio controller's content.
    enum class Cue { HitTaken, LaneChange, Revive, GiftBarFull };

    virtual ~IAudioController() = default;

    /// Pauses / resumes all game audio except sources that ignore the pause.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    /// Sets the master volume.
    virtual void setVolume(float vaolume) = 0;
    /// Switches between mute and full volume and stores the choice.
    virtual void ToggleVolume() = 0;
    /// Applies the stored volume.
    virtual void LoadAudioSettings() = 0;
    /// Plays a clip once on the controller's own source.
    virtual void PlayOneShot(const std::shared_ptr<engine::AudioClip>& audioClip) = 0;
    /// Plays the cue's clip once; a cue given no clip is silent.
    virtual void PlayCue(Cue cue) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers
