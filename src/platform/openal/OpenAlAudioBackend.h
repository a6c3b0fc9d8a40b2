#pragma once
// The audio device on OpenAL Soft.
//
// Each voice is an OpenAL source playing one buffer; buffers are made once per clip and kept
// while the clip lives. Sources are head-relative at the listener, so game sounds are plain
// stereo without distance attenuation. The engine's global pause arrives as per-voice pauses
// (sources flagged to ignore it are simply not paused); the master volume is the listener gain.
// When the window is minimised the whole device is paused (ALC_SOFT_pause_device).

#include "engine/Audio.h"
#include "engine/Fwd.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// OpenAL's own names for its device and context (alc.h's ALCdevice and ALCcontext).
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace platform::openal {

class OpenAlAudioBackend : public engine::AudioBackend {
public:
    /// Opens the default output device; nullptr, with the reason in `why`, when none opens.
    static std::unique_ptr<OpenAlAudioBackend> open(std::string* why = nullptr);
    /// A device that mixes only when render() asks (ALC_SOFT_loopback): tests read back exactly
    /// what was mixed, without waiting for a sound card's clock.
    static std::unique_ptr<OpenAlAudioBackend> openLoopback(int sampleRate, std::string* why = nullptr);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    engine::VoiceId play(const std::shared_ptr<engine::AudioClip>& clip, const engine::VoiceParams& params,
                         bool paused) override;
    void update(engine::VoiceId id, const engine::VoiceParams& params) override;
    void setPaused(engine::VoiceId id, bool paused) override;
    void stop(engine::VoiceId id) override;
    [[nodiscard]] bool isPlaying(engine::VoiceId id) const override;
    void setMasterVolume(float volume) override;
    void advance(double realSeconds) override;
    [[nodiscard]] const char* name() const override { return "OpenAL Soft"; }

    /// Pauses or resumes the whole device (the window was minimised or restored).
    void pauseDevice(bool paused);
    /// Loopback devices only: mixes `frames` stereo 16-bit frames into `out`.
    void render(std::int16_t* out, int frames);
    [[nodiscard]] std::string deviceName() const;
    [[nodiscard]] std::size_t voiceCount() const { return voices_.size(); }

private:
    OpenAlAudioBackend(ALCdevice_struct* device, ALCcontext_struct* context, bool loopback);
    void makeCurrent() const;
    unsigned bufferFor(const std::shared_ptr<engine::AudioClip>& clip);
    void release(unsigned source);

    struct Voice {
        unsigned source = 0;
        std::shared_ptr<engine::AudioClip> clip;
        bool started = false; // false while it waits, paused, for its first play
    };
    struct Buffer {
        std::weak_ptr<engine::AudioClip> clip;
        unsigned id = 0;
    };

    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    bool loopback_;
    bool devicePaused_ = false;
    std::unordered_map<engine::VoiceId, Voice> voices_;
    std::unordered_map<const engine::AudioClip*, Buffer> buffers_;
    std::vector<unsigned> spareSources_;
    engine::VoiceId next_ = 1;
    bool sourceLimitLogged_ = false;
};

/// The OpenAL backend the engine plays through, or null when it plays through another.
OpenAlAudioBackend* openAlOf(engine::Engine& engine);

/// Puts an OpenAL backend on the default device under the engine's sound, unless one is there.
/// Logs "sound on <where> (<device>)", or why the sound is off (the silent backend stays).
/// Returns whether OpenAL is in use.
bool installOpenAl(engine::Engine& engine, std::string_view where);

} // namespace platform::openal
