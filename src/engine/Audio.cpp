/*
 * Decodes WAV and Ogg Vorbis bytes into clips of interleaved 16-bit samples, and plays such clips
 * through a backend that can be swapped at run time. A source reaches its system lazily, asks the
 * backend for a voice and keeps the returned id in voices_, with 0 meaning no main voice. The
 * system holds plain pointers to its sources and each source points back, so attach, detach and
 * both destructors have to keep the two sides in step. Settings and pause state are brought up to
 * date by syncParams before a voice starts, because the start call passes on what it recorded.
 */
#include "engine/Audio.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

// ---- WAV reading ----
//
// RIFF chunks are walked one by one so that files with extra chunks ("LIST", "fact") load; only
// "fmt " and "data" matter. Every size is checked against the bytes that are really there, so a
// truncated or lying header is an error and never a read past the end.

namespace {

// Declared as never returning, so the parsers can treat every check as a guard and carry on below
// it without an else; parseOgg reports through it too.
[[noreturn]] void wavError(const std::string& origin, const std::string& problem) {
    throw std::runtime_error(origin + ": " + problem);
}

// Assembles the value byte by byte, so neither the host's byte order nor the pointer's alignment
// matters: 44 AC 00 00 (hex) gives 44100. Each byte is widened before its shift, as shifting a
// high byte by 24 in a signed int could overflow.
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

} // namespace

// Gathers the format fields and the data position in one walk and judges them only afterwards, so
// the two chunks may come in either order; if one is repeated, the last counts.
std::shared_ptr<AudioClip> parseWav(const std::string& bytes, const std::string& origin) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        wavError(origin, "not a WAV file (no RIFF/WAVE header)");

    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t sampleRate = 0;
    const unsigned char* pcm = nullptr;
    std::size_t pcmBytes = 0;

    std::size_t pos = 12;
    // Fewer than 8 bytes left cannot hold a chunk header, so such a tail is ignored. The condition
    // also keeps bodyStart within size, which the subtraction below needs to avoid wrapping round.
    while (pos + 8 <= size) {
        const unsigned char* chunk = data + pos;
        const std::uint32_t chunkSize = le32(chunk + 4);
        const std::size_t bodyStart = pos + 8;
        // Compares with the bytes remaining instead of adding chunkSize to the position, a sum
        // that could overflow where size_t has 32 bits.
        if (chunkSize > size - bodyStart) {
            wavError(origin, "truncated: chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                                 "' claims " + std::to_string(chunkSize) + " bytes but only " +
                                 std::to_string(size - bodyStart) + " follow");
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16) wavError(origin, "format chunk too short");
            const unsigned char* f = data + bodyStart;
            format = le16(f);
            channels = le16(f + 2);
            sampleRate = le32(f + 4);
            blockAlign = le16(f + 12);
            bits = le16(f + 14);
            // The sub-format sits at offset 24 and takes two bytes here, hence 26. A shorter
            // extensible chunk keeps its extensible code and is refused by the encoding check
            // after the loop.
            if (format == kFormatExtensible && chunkSize >= 26)
                format = le16(f + 24); // sub-format GUID's first bytes
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Points into the caller's bytes; the samples are copied out before the function
            // returns.
            pcm = data + bodyStart;
            pcmBytes = chunkSize;
        }
        // Chunks are padded to an even length.
        pos = bodyStart + chunkSize + (chunkSize & 1u);
    }

    if (!haveFormat) wavError(origin, "no format chunk");
    if (pcm == nullptr) wavError(origin, "no data chunk");
    if (format != kFormatPcm)
        wavError(origin, "unsupported encoding " + std::to_string(format) + " (only PCM)");
    if (channels != 1 && channels != 2)
        wavError(origin, "unsupported channel count " + std::to_string(channels) + " (mono or stereo)");
    if (bits != 8 && bits != 16)
        wavError(origin, "unsupported sample size " + std::to_string(bits) + " bits (8 or 16)");
    if (sampleRate == 0 || sampleRate > 384000)
        wavError(origin, "bad sample rate " + std::to_string(sampleRate));
    // For 16-bit stereo this is 2 * 2 = 4 bytes. The channel and bit checks come first so that it
    // can't be zero, which the remainder below relies on.
    const std::size_t frameBytes = std::size_t(channels) * (bits / 8);
    if (blockAlign != frameBytes)
        wavError(origin, "block size " + std::to_string(blockAlign) + " does not match the format");
    // A data chunk of zero bytes passes and yields a clip without samples, whereas parseOgg
    // refuses an empty stream.
    if (pcmBytes % frameBytes != 0) wavError(origin, "truncated: the data chunk ends inside a sample frame");

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::filesystem::path(origin).stem().string();
    clip->sampleRate = int(sampleRate);
    clip->channels = channels;
    const std::size_t count = pcmBytes / (bits / 8);
    clip->samples.resize(count);
    // 8-bit WAV samples are unsigned with silence at 128, so they are centred and scaled up: 0
    // becomes -32768, 128 becomes 0 and 255 becomes 32512. 16-bit samples are already signed and
    // only need their bytes joined.
    if (bits == 8) {
        for (std::size_t i = 0; i < count; ++i)
            clip->samples[i] = std::int16_t((int(pcm[i]) - 128) * 256);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            clip->samples[i] = std::int16_t(le16(pcm + 2 * i));
    }
    return clip;
}

std::shared_ptr<AudioClip> readWav(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file + ": cannot open the audio file");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) throw std::runtime_error(file + ": cannot read the audio file");
    return parseWav(buffer.str(), file);
}

// ---- Ogg Vorbis reading ----

std::shared_ptr<AudioClip> parseOgg(const std::string& bytes, const std::string& origin) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0)
        wavError(origin, "not an Ogg file (no OggS header)");
    // The decoder takes the length as an int, so a larger size has to be refused before the cast.
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) wavError(origin, "too large");
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           int(bytes.size()), &error, nullptr);
    if (v == nullptr)
        wavError(origin, "not an Ogg Vorbis stream (stb_vorbis error " + std::to_string(error) + ")");
    // Closes the decoder on every way out, including the exceptions thrown by the checks below.
    struct Close {
        stb_vorbis* v;
        ~Close() { stb_vorbis_close(v); }
    } close{v};
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels != 1 && info.channels != 2)
        wavError(origin, "unsupported channel count " + std::to_string(info.channels) + " (mono or stereo)");
    if (info.sample_rate == 0 || info.sample_rate > 384000)
        wavError(origin, "bad sample rate " + std::to_string(info.sample_rate));

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::filesystem::path(origin).stem().string();
    clip->sampleRate = int(info.sample_rate);
    clip->channels = info.channels;
    // Decoded a block at a time; a clip longer than ten minutes is not one of the game's.
    const std::size_t limit = std::size_t(info.sample_rate) * 600 * std::size_t(info.channels);
    // Room for 4096 frames. The decoder is given the size in shorts (8192 for stereo) but answers
    // in frames per channel, so the count is multiplied by the channels when the samples are
    // appended.
    std::vector<short> block(4096 * std::size_t(info.channels));
    for (;;) {
        const int frames =
            stb_vorbis_get_samples_short_interleaved(v, info.channels, block.data(), int(block.size()));
        if (frames <= 0) break;
        clip->samples.insert(clip->samples.end(), block.begin(),
                             block.begin() + std::ptrdiff_t(frames) * info.channels);
        // Checked after each block, so a huge stream is dropped at most one block past the limit
        // instead of being decoded whole. At 44100 Hz stereo the limit is 52,920,000 samples.
        if (clip->samples.size() > limit) wavError(origin, "longer than ten minutes");
    }
    // The loop above ends the same way at the end of the stream and on a decoding failure; the
    // error code tells them apart, with a need for more data accepted as an end.
    if (const int e = stb_vorbis_get_error(v); e != VORBIS__no_error && e != VORBIS_need_more_data)
        wavError(origin, "damaged Vorbis data (stb_vorbis error " + std::to_string(e) + ")");
    if (clip->samples.empty()) wavError(origin, "no sound in the stream");
    return clip;
}

// Only the exact extension ".ogg" selects the Vorbis decoder; every other name is read as WAV and
// fails there if it has no RIFF header.
std::shared_ptr<AudioClip> readClip(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file + ": cannot open the audio file");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) throw std::runtime_error(file + ": cannot read the audio file");
    return std::filesystem::path(file).extension() == ".ogg" ? parseOgg(buffer.str(), file)
                                                             : parseWav(buffer.str(), file);
}

// ---- HeadlessAudioBackend ----

namespace {
// Absorbs the rounding of many small frame steps, so a 1 s clip ends after fifty 0.02 s frames.
constexpr double kEndTolerance = 1e-9;
} // namespace

// Ids count upwards and are not reused after a voice ends. AudioSource reads 0 as no voice, so
// next_ must not hand out 0.
VoiceId HeadlessAudioBackend::play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params,
                                   bool paused) {
    const VoiceId id = next_++;
    const double length = clip ? clip->length() : 0.0;
    if (length > 0) voices_.emplace(id, Voice{length, 0, params, paused});
    return id; // an empty clip ends at once: the id simply never plays
}

// An unknown id is ignored. Sources depend on this, since they keep the id of a main voice after
// it has ended by itself.
void HeadlessAudioBackend::update(VoiceId id, const VoiceParams& params) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.params = params;
}

void HeadlessAudioBackend::setPaused(VoiceId id, bool paused) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}

void HeadlessAudioBackend::stop(VoiceId id) {
    voices_.erase(id);
}

bool HeadlessAudioBackend::isPlaying(VoiceId id) const {
    return voices_.contains(id);
}

void HeadlessAudioBackend::advance(double realSeconds) {
    if (realSeconds <= 0) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // Pitch scales the speed: at pitch 2, a step of 0.5 s moves 1 s through the clip. The sign
        // is dropped, so a negative pitch still runs towards the end, and pitch 0 never gets
        // there.
        if (!v.paused) v.position += realSeconds * std::fabs(double(v.params.pitch));
        if (v.position + kEndTolerance >= v.length) {
            if (v.params.loop) {
                // Keeps the overshoot so that loops don't drift: position 1.03 in a 1 s clip
                // becomes 0.03. A position just short of the end but within the tolerance comes
                // through fmod unchanged, so the next line wraps it to 0.
                v.position = std::fmod(v.position, v.length);
                if (v.position + kEndTolerance >= v.length) v.position = 0;
            } else {
                it = voices_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

// ---- AudioSystem ----

AudioSystem::AudioSystem() : backend_(std::make_unique<HeadlessAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    // Sources outliving the system (templates held elsewhere) must not call into it.
    for (AudioSource* s : sources_) {
        s->voices_.system = nullptr;
        // These ids belong to the backend that goes away with this system and would mean nothing
        // to another one.
        s->voices_.main = 0;
        s->voices_.oneShots.clear();
    }
}

// Sounds are not carried over: sources forget their voices and stay silent until played again.
// Null is refused before anything changes, so backend_ always points to a backend.
void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) throw std::invalid_argument("AudioSystem::setBackend: no backend");
    backend_ = std::move(backend);
    backend_->setMasterVolume(masterVolume_);
    for (AudioSource* s : sources_) {
        s->voices_.main = 0;
        s->voices_.oneShots.clear();
    }
}

void AudioSystem::setPaused(bool paused) {
    paused_ = paused;
    for (AudioSource* s : sources_)
        s->applyPause(paused);
}

void AudioSystem::setMasterVolume(float volume) {
    // Clamp would let NaN through, so any value that isn't finite becomes 0 first, infinity
    // included.
    masterVolume_ = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    backend_->setMasterVolume(masterVolume_);
}

void AudioSystem::attach(AudioSource& s) {
    if (s.voices_.system == this) return;
    if (s.voices_.system != nullptr) s.voices_.system->detach(s);
    sources_.push_back(&s);
    s.voices_.system = this;
}

void AudioSystem::detach(AudioSource& s) {
    std::erase(sources_, &s);
    if (s.voices_.system == this) s.voices_.system = nullptr;
}

// ---- AudioSource ----

AudioSource::~AudioSource() {
    if (voices_.system != nullptr) {
        // Must come before detach, which clears the system pointer stopAll needs to reach the
        // backend.
        stopAll();
        voices_.system->detach(*this);
    }
}

// Only the settings are visited; voices_ is left out, being run-time state tied to the current
// backend.
void AudioSource::describe(FieldVisitor& v) {
    v.field("clip", clip);
    v.field("loop", loop);
    v.field("playOnAwake", playOnAwake);
    v.field("ignoreListenerPause", ignoreListenerPause);
    v.field("volume", volume);
    v.field("pitch", pitch);
}

// Attaches on first use, and only within a scene, so the result can be null and callers have to
// check it.
AudioSystem* AudioSource::system() {
    if (voices_.system == nullptr && inScene()) audio().attach(*this);
    return voices_.system;
}

bool AudioSource::shouldPause() const {
    return voices_.system != nullptr && voices_.system->paused() && !ignoreListenerPause;
}

void AudioSource::onCreate() {
    (void)system();
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stopAll();
}

// Brings changes made to the fields without the setters to the sounding voices.
void AudioSource::onUpdate() {
    syncParams();
}

void AudioSource::onDestroy() {
    stopAll();
    if (voices_.system != nullptr) voices_.system->detach(*this);
}

// Restarts the main voice from the beginning and leaves one-shots sounding. With no clip set, the
// previous voice is still stopped.
void AudioSource::play() {
    // A source that is not in the running scene (a template, an inactive object) stays silent.
    if (!isActiveAndEnabled()) return;
    AudioSystem* sys = system();
    if (sys == nullptr) return;
    syncParams(); // voices already sounding follow the settings the new one starts with
    AudioBackend& b = sys->backend();
    if (voices_.main != 0) b.stop(voices_.main);
    voices_.main = 0;
    if (!clip) return;
    // The syncParams call above has just refreshed both the settings and the pause flag, so a
    // voice started during a global pause begins paused.
    voices_.main = b.play(clip.value, voices_.applied, voices_.paused);
}

void AudioSource::stop() {
    if (voices_.system == nullptr || voices_.main == 0) return;
    voices_.system->backend().stop(voices_.main);
    voices_.main = 0;
}

void AudioSource::stopAll() {
    if (voices_.system == nullptr) return;
    AudioBackend& b = voices_.system->backend();
    if (voices_.main != 0) b.stop(voices_.main);
    for (const OneShot& o : voices_.oneShots)
        b.stop(o.id);
    voices_.main = 0;
    voices_.oneShots.clear();
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale) {
    if (!oneShotClip || !isActiveAndEnabled()) return;
    AudioSystem* sys = system();
    if (sys == nullptr) return;
    syncParams();
    AudioBackend& b = sys->backend();
    // Forgets finished one-shots before adding another, so the list doesn't grow with every sound
    // played.
    std::erase_if(voices_.oneShots, [&](const OneShot& o) { return !b.isPlaying(o.id); });
    // A source volume of 0.5 with a scale of 0.8 plays at 0.4. One-shots never loop, whatever the
    // source's own setting.
    const VoiceId id = b.play(oneShotClip, VoiceParams{volume * volumeScale, pitch, false}, voices_.paused);
    voices_.oneShots.push_back({id, volumeScale});
}

// A paused voice still counts as playing with the headless backend, which drops voices only when
// they end or are stopped.
bool AudioSource::isPlaying() const {
    if (voices_.system == nullptr) return false;
    const AudioBackend& b = voices_.system->backend();
    if (voices_.main != 0 && b.isPlaying(voices_.main)) return true;
    return std::any_of(voices_.oneShots.begin(), voices_.oneShots.end(),
                       [&](const OneShot& o) { return b.isPlaying(o.id); });
}

// Calls the backend only when a setting differs from the last one applied, which keeps the
// per-frame call cheap. Each one-shot's volume is worked out again from its stored scale.
void AudioSource::syncParams() {
    if (voices_.system == nullptr) return;
    AudioBackend& b = voices_.system->backend();
    const VoiceParams now{volume, pitch, loop};
    if (now.volume != voices_.applied.volume || now.pitch != voices_.applied.pitch ||
        now.loop != voices_.applied.loop) {
        voices_.applied = now;
        if (voices_.main != 0) b.update(voices_.main, now);
        for (const OneShot& o : voices_.oneShots)
            b.update(o.id, VoiceParams{volume * o.volumeScale, pitch, false});
    }
    // Catches a source that attached while the system was already paused, or whose
    // ignoreListenerPause has changed since.
    if (shouldPause() != voices_.paused) applyPause(voices_.system->paused());
}

void AudioSource::applyPause(bool globalPaused) {
    if (voices_.system == nullptr) return;
    const bool pause = globalPaused && !ignoreListenerPause;
    // Recorded even when nothing is sounding, because the next voice takes its starting state from
    // here.
    voices_.paused = pause;
    AudioBackend& b = voices_.system->backend();
    if (voices_.main != 0) b.setPaused(voices_.main, pause);
    for (const OneShot& o : voices_.oneShots)
        b.setPaused(o.id, pause);
}

void AudioSource::setVolume(float v) {
    volume = v;
    syncParams();
}

void AudioSource::setPitch(float p) {
    pitch = p;
    syncParams();
}

void AudioSource::setLoop(bool l) {
    loop = l;
    syncParams();
}

// Leaves a sounding voice alone; the new clip is heard from the next play.
void AudioSource::setClip(std::shared_ptr<AudioClip> c, std::string path) {
    clip.value = std::move(c);
    clip.path = std::move(path);
}

} // namespace engine
