#pragma once
// The audio model: clips, sources, a global pause and a master volume over a backend.
//
// The global pause (AudioSystem::setPaused) pauses every voice whose source does not ignore it;
// sources started while paused start paused. The master volume is the listener gain. The
// headless backend keeps time like a real device: a voice "plays" for its clip's length in real
// time divided by its pitch while it is not paused, so code that waits for a sound to end behaves
// the same. A paused voice still counts as playing: it has not ended.

#include "engine/Fields.h"
#include "engine/GameObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples; // interleaved
    [[nodiscard]] double length() const {
        return channels > 0 && sampleRate > 0 ? double(samples.size()) / channels / sampleRate : 0.0;
    }
};

/// Reads a PCM WAV file (8/16-bit, mono or stereo). Throws std::runtime_error naming the file.
std::shared_ptr<AudioClip> readWav(const std::string& file);
/// The same from bytes already in memory; `origin` names them in errors.
std::shared_ptr<AudioClip> parseWav(const std::string& bytes, const std::string& origin);
/// Decodes Ogg Vorbis bytes (mono or stereo, stb_vorbis) into a clip. Throws std::runtime_error
/// naming `origin` for bytes that are not a whole Vorbis stream the game can play.
std::shared_ptr<AudioClip> parseOgg(const std::string& bytes, const std::string& origin);
/// Reads an audio file by its extension: ".ogg" (Ogg Vorbis, how the content ships its clips) or
/// ".wav" (PCM). Throws std::runtime_error naming the file.
std::shared_ptr<AudioClip> readClip(const std::string& file);

using VoiceId = std::uint32_t;

struct VoiceParams {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
};

/// What a sound device must do. Voice ids are never reused; 0 is never a voice. Calls with an id
/// that has ended or never was are ignored (isPlaying answers false).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual VoiceId play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params, bool paused) = 0;
    virtual void update(VoiceId id, const VoiceParams& params) = 0;
    virtual void setPaused(VoiceId id, bool paused) = 0;
    virtual void stop(VoiceId id) = 0;
    [[nodiscard]] virtual bool isPlaying(VoiceId id) const = 0;
    virtual void setMasterVolume(float volume) = 0;
    /// Called once per frame with the real time that passed.
    virtual void advance(double realSeconds) = 0;
    [[nodiscard]] virtual const char* name() const = 0;
};

/// A backend without a device, keeping time as a real one does.
class HeadlessAudioBackend : public AudioBackend {
public:
    VoiceId play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params, bool paused) override;
    void update(VoiceId id, const VoiceParams& params) override;
    void setPaused(VoiceId id, bool paused) override;
    void stop(VoiceId id) override;
    [[nodiscard]] bool isPlaying(VoiceId id) const override;
    void setMasterVolume(float volume) override { masterVolume_ = volume; }
    void advance(double realSeconds) override;
    [[nodiscard]] const char* name() const override { return "headless"; }
    [[nodiscard]] float masterVolume() const { return masterVolume_; }
    [[nodiscard]] std::size_t voiceCount() const { return voices_.size(); }

private:
    struct Voice {
        double length;
        double position = 0;
        VoiceParams params;
        bool paused;
    };
    // A voice is dropped as soon as it ends, so voiceCount() is what is still sounding.
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    float masterVolume_ = 1;
};

class AudioSource;

class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    /// Replaces the device (the app does this at start-up). Voices of the old backend end with
    /// it; the master volume carries over.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    [[nodiscard]] AudioBackend& backend() { return *backend_; }

    /// The global pause; sources flagged ignoreListenerPause keep playing.
    void setPaused(bool paused);
    [[nodiscard]] bool paused() const { return paused_; }
    void setMasterVolume(float volume);
    [[nodiscard]] float masterVolume() const { return masterVolume_; }

    void advance(double realSeconds) { backend_->advance(realSeconds); }

    // Used by AudioSource.
    void attach(AudioSource& s);
    void detach(AudioSource& s);
    [[nodiscard]] std::size_t sourceCount() const { return sources_.size(); }

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    bool paused_ = false;
    float masterVolume_ = 1;
};

/// A sound emitter on a scene object. Changes of volume, pitch and loop reach the sounding voices
/// at once through the setters, or by the next frame when the fields are written directly.
/// Disabling or destroying the source ends everything it plays.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    Asset<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    bool ignoreListenerPause = false;
    float volume = 1;
    float pitch = 1;

    /// Starts the clip from its beginning on the source's main voice (restarting it).
    void play();
    /// Ends the main voice.
    void stop();
    /// Plays a clip once over whatever the source plays; stop() does not end it.
    void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    /// The main voice or a one-shot is still sounding (paused voices count).
    [[nodiscard]] bool isPlaying() const;
    void setVolume(float v);
    void setPitch(float p);
    void setLoop(bool l);
    void setClip(std::shared_ptr<AudioClip> c, std::string path = {});

    void describe(FieldVisitor& v) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    friend class AudioSystem;
    void applyPause(bool paused);
    [[nodiscard]] AudioSystem* system();
    [[nodiscard]] bool shouldPause() const;
    void stopAll();
    void syncParams();

    // What the source has running now. Copying a source (cloning) starts it silent.
    struct OneShot {
        VoiceId id;
        float volumeScale;
    };
    struct Voices {
        AudioSystem* system = nullptr; // set while attached
        VoiceId main = 0;
        std::vector<OneShot> oneShots;
        VoiceParams applied; // what the voices were last told
        bool paused = false;
    };
    Voices voices_;
};

} // namespace engine
