/*
 * Plays engine voices on OpenAL sources, either on the default output device or on a loopback
 * device that is mixed on request. play() finds or makes the clip's buffer, takes a spare or new
 * source and files both under a voice id, which the other calls look up. advance() has to be
 * called regularly: it collects finished voices, returns their sources to the spare list and
 * deletes buffers whose clip is gone. Voices share ownership of their clip while buffers only
 * watch it, so a clip stays alive as long as a voice plays it. OpenAL calls act on the current
 * context, so methods select their own first.
 */
#include "platform/openal/OpenAlAudioBackend.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace platform::openal {

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::open(std::string* why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        if (why != nullptr) *why = "no OpenAL output device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr) {
        if (why != nullptr) *why = "the OpenAL device refused a context";
        alcCloseDevice(device);
        return nullptr;
    }
    // The backend takes over device and context and frees them in its destructor. The constructor
    // is private, which rules out make_unique.
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context, false));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::openLoopback(int sampleRate, std::string* why) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
        if (why != nullptr) *why = "this OpenAL has no loopback devices";
        return nullptr;
    }
    // Extension functions are looked up by name at run time, and the lookup may give null.
    auto openLoop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = openLoop != nullptr ? openLoop(nullptr) : nullptr;
    if (device == nullptr) {
        if (why != nullptr) *why = "no OpenAL loopback device could be opened";
        return nullptr;
    }
    // Key and value pairs closed by a 0. Stereo 16-bit has to agree with the samples render()
    // writes.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr) {
        if (why != nullptr) *why = "the OpenAL loopback device refused 16-bit stereo";
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context, true));
}

OpenAlAudioBackend::OpenAlAudioBackend(ALCdevice* device, ALCcontext* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback) {
    makeCurrent();
    alListener3f(AL_POSITION, 0, 0, 0);
    alListenerf(AL_GAIN, 1);
}

// The order matters: OpenAL will not delete a buffer that a source still uses, so all sources go
// first. The context must not be current when it is destroyed, and the device can close only after
// its contexts are gone.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    makeCurrent();
    for (auto& [id, voice] : voices_) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    for (unsigned s : spareSources_)
        alDeleteSources(1, &s);
    for (auto& [clip, buffer] : buffers_)
        alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlAudioBackend::makeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

std::string OpenAlAudioBackend::deviceName() const {
    const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return n != nullptr ? n : "";
}

// Returns the clip's buffer, making it on first use, or 0 when the clip cannot be played. Entries
// are keyed by address, and the weak pointer tells whether the address still belongs to the same
// clip. Failures are not stored, so the next play tries again.
unsigned OpenAlAudioBackend::bufferFor(const std::shared_ptr<engine::AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        if (it->second.clip.lock() == clip) return it->second.id;
        // Another clip now lives at the address of a freed one.
        alDeleteBuffers(1, &it->second.id);
        buffers_.erase(it);
    }
    if (clip->channels != 1 && clip->channels != 2) return 0;
    ALuint id = 0;
    alGenBuffers(1, &id);
    // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, or 176400 bytes.
    alBufferData(id, clip->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->samples.data(),
                 ALsizei(clip->samples.size() * sizeof(std::int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        engine::log().warn("OpenAL refused the clip '{}'; it stays silent", clip->name);
        return 0;
    }
    buffers_.emplace(clip.get(), Buffer{clip, id});
    return id;
}

namespace {
// Sets everything a voice can change while it plays. A negative volume becomes 0, which OpenAL
// would otherwise reject; a pitch of 0 becomes 0.01 and one of 20 becomes 16.
void applyParams(ALuint source, const engine::VoiceParams& p) {
    alSourcef(source, AL_GAIN, std::max(p.volume, 0.0f));
    // OpenAL rejects a pitch of 0 or less; a very slow voice is the nearest it can play.
    alSourcef(source, AL_PITCH, std::clamp(p.pitch, 0.01f, 16.0f));
    alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
}
} // namespace

engine::VoiceId OpenAlAudioBackend::play(const std::shared_ptr<engine::AudioClip>& clip,
                                         const engine::VoiceParams& params, bool paused) {
    // An id is used up even when nothing can sound. Such an id has no entry in voices_, so
    // isPlaying() says false and the other calls ignore it.
    const engine::VoiceId id = next_++;
    if (!clip || clip->samples.empty()) return id;
    makeCurrent();
    const ALuint buffer = bufferFor(clip);
    if (buffer == 0) return id;
    ALuint source = 0;
    if (!spareSources_.empty()) {
        source = spareSources_.back();
        spareSources_.pop_back();
    } else {
        // Clears any older error, so the check below speaks only for alGenSources.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            if (!sourceLimitLogged_)
                engine::log().warn("OpenAL has no more sources; further sounds are skipped");
            sourceLimitLogged_ = true;
            return id;
        }
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    // A source accepts a new buffer only while it is not playing or paused; spare ones were
    // stopped by release().
    alSourcei(source, AL_BUFFER, ALint(buffer));
    applyParams(source, params);
    Voice v;
    v.source = source;
    v.clip = clip;
    // A voice that begins paused keeps its source unplayed until setPaused(false) starts it.
    if (!paused) {
        alSourcePlay(source);
        v.started = true;
    }
    voices_.emplace(id, std::move(v));
    return id;
}

void OpenAlAudioBackend::update(engine::VoiceId id, const engine::VoiceParams& params) {
    auto it = voices_.find(id);
    // advance() may already have removed a finished voice, so an unknown id is normal and ignored.
    if (it == voices_.end()) return;
    makeCurrent();
    applyParams(it->second.source, params);
}

void OpenAlAudioBackend::setPaused(engine::VoiceId id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    makeCurrent();
    Voice& v = it->second;
    if (paused) {
        if (v.started) alSourcePause(v.source);
    } else {
        ALint state = AL_INITIAL;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // Playing a source that is already playing would restart it from the beginning, and
        // playing a stopped one would repeat the sound. Only an unstarted or paused source is
        // therefore played.
        if (!v.started || state == AL_PAUSED) alSourcePlay(v.source);
        v.started = true;
    }
}

// Expects the context to be current, and leaves erasing the voice to the caller. The source must
// stop before its buffer can be detached, and detaching lets that buffer be deleted later.
void OpenAlAudioBackend::release(unsigned source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    spareSources_.push_back(source);
}

void OpenAlAudioBackend::stop(engine::VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    makeCurrent();
    release(it->second.source);
    voices_.erase(it);
}

bool OpenAlAudioBackend::isPlaying(engine::VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return false;
    // A voice waiting for its first play counts as playing, as does a paused one below, so callers
    // do not take it for finished.
    if (!it->second.started) return true;
    makeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenAlAudioBackend::setMasterVolume(float volume) {
    makeCurrent();
    alListenerf(AL_GAIN, std::max(volume, 0.0f));
}

void OpenAlAudioBackend::advance(double /*realSeconds*/) {
    // The device keeps its own time; here finished voices give their sources back.
    makeCurrent();
    // Only started voices can be finished; one still waiting has a source that never played and
    // must be kept.
    for (auto it = voices_.begin(); it != voices_.end();) {
        ALint state = AL_PLAYING;
        if (it->second.started) alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        if (it->second.started && state == AL_STOPPED) {
            release(it->second.source);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    // This runs after the voices because erasing a voice may drop the last reference to its clip.
    // The buffer is then free of sources and can go in the same call.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlAudioBackend::pauseDevice(bool paused) {
    // Loopback devices are left alone, as they advance only through render().
    if (paused == devicePaused_ || loopback_) return;
    // Without the extension the device plays on and devicePaused_ keeps its value.
    if (alcIsExtensionPresent(device_, "ALC_SOFT_pause_device") == ALC_FALSE) return;
    auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device_, "alcDevicePauseSOFT"));
    auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device_, "alcDeviceResumeSOFT"));
    if (pause == nullptr || resume == nullptr) return;
    if (paused)
        pause(device_);
    else
        resume(device_);
    devicePaused_ = paused;
}

// The output needs room for two samples per frame: 512 frames fill 1024 values.
void OpenAlAudioBackend::render(std::int16_t* out, int frames) {
    if (!loopback_) throw std::logic_error("render() needs a loopback OpenAL device");
    auto renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
    makeCurrent();
    renderSamples(device_, out, frames);
}

// The cast gives null when the engine's backend is of another type.
OpenAlAudioBackend* openAlOf(engine::Engine& engine) {
    return dynamic_cast<OpenAlAudioBackend*>(&engine.audio().backend());
}

bool installOpenAl(engine::Engine& engine, std::string_view where) {
    if (openAlOf(engine) != nullptr) return true;
    std::string why;
    auto backend = OpenAlAudioBackend::open(&why);
    if (!backend) {
        engine::log().warn("sound is off: {}; using the silent backend", why);
        return false;
    }
    // The name is read before the backend is moved into the engine, after which this pointer is
    // empty.
    engine::log().info("sound on {} ({})", where, backend->deviceName());
    engine.audio().setBackend(std::move(backend));
    return true;
}

} // namespace platform::openal
