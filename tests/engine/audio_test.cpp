/*
 * Steps the engine in fixed frames and checks when voices start, pause, loop and end, then feeds
 * the WAV and Ogg readers good and damaged files. The playback tests use silent clips built in
 * memory, because only their length matters, and look one frame before and at the moment a voice
 * should end. A recording device stands in where the test needs to see what each voice was told.
 * WAV input is assembled byte by byte, so a test can spoil one field; Ogg input comes from the
 * shipped content.
 */
#include "EngineFixture.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioSource;

// Seconds per frame, and so the precision of each timing check: a 1.0 s clip is 50 frames. run()
// rounds to the nearest count, because a quotient such as 0.58 / 0.02 may land just below a whole
// number and lose a frame when cut.
constexpr double kFrame = 0.02;

// The length comes from the sample count alone: 0.5 s at the default 1000 per second is 500 zero
// samples.
std::shared_ptr<AudioClip> clipOf(double seconds, int rate = 1000) {
    auto c = std::make_shared<AudioClip>();
    c->name = "tone";
    c->sampleRate = rate;
    c->samples.assign(std::size_t(seconds * rate), 0);
    return c;
}

/// The headless device, remembering what each voice was last told.
class RecordingBackend : public engine::HeadlessAudioBackend {
public:
    // The base class makes the id and keeps the voice's time, so recording does not alter
    // playback. The id is appended to the order of starting, which lets a test tell the main voice
    // from a one-shot.
    engine::VoiceId play(const std::shared_ptr<AudioClip>& clip, const engine::VoiceParams& p,
                         bool paused) override {
        const engine::VoiceId id = HeadlessAudioBackend::play(clip, p, paused);
        params[id] = p;
        order.push_back(id);
        return id;
    }
    // Overwrites the earlier entry, so a test sees the latest parameters and not their history.
    void update(engine::VoiceId id, const engine::VoiceParams& p) override {
        HeadlessAudioBackend::update(id, p);
        params[id] = p;
    }
    void setMasterVolume(float v) override {
        HeadlessAudioBackend::setMasterVolume(v);
        masterCalls.push_back(v);
    }
    // Entries stay after a voice has ended, since nothing here removes them.
    std::map<engine::VoiceId, engine::VoiceParams> params;
    std::vector<engine::VoiceId> order;
    std::vector<float> masterCalls;
};

class Audio : public testing_support::EngineFixture {
protected:
    // Each call makes a new object, even under the same name, so a loop over cases gets a source
    // without earlier voices. The engine owns the object; the reference is valid until it is
    // destroyed.
    AudioSource& source(const std::string& name = "speaker") {
        return engine().createObject(name).addComponent<AudioSource>();
    }
    /// Frames of 0.02 s until `seconds` have passed.
    void run(double seconds) { frames(int(seconds / kFrame + 0.5), kFrame); }
};

TEST_F(Audio, AClipPlaysForItsLengthDividedByPitch) {
    struct Case {
        double length;
        float pitch;
        double expected;
    };
    // Length 1.0 at pitch 2 is used up twice as fast: after 24 frames (0.48 s) it still plays,
    // after 25 (0.5 s) it has ended. Length 0.5 at pitch 0.5 lasts 1.0 s.
    for (const Case c : {Case{1.0, 1, 1.0}, Case{1.0, 2, 0.5}, Case{0.5, 0.5f, 1.0}, Case{0.3, 1, 0.3}}) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " pitch " << c.pitch);
        AudioSource& s = source();
        s.setClip(clipOf(c.length));
        s.pitch = c.pitch;
        s.play();
        run(c.expected - kFrame);
        EXPECT_TRUE(s.isPlaying());
        run(kFrame);
        EXPECT_FALSE(s.isPlaying());
    }
}

TEST_F(Audio, GlobalPauseHoldsVoicesExceptThoseIgnoringIt) {
    AudioSource& music = source("music");
    AudioSource& ui = source("ui");
    music.setClip(clipOf(1.0));
    ui.setClip(clipOf(1.0));
    ui.ignoreListenerPause = true;
    music.play();
    ui.play();
    run(0.4);

    engine().audio().setPaused(true);
    // Longer than the 0.6 s both clips have left, so a voice that ignores the pause ends here and
    // a held one does not.
    run(3.0);
    EXPECT_TRUE(music.isPlaying()) << "a paused voice has not ended";
    EXPECT_FALSE(ui.isPlaying()) << "the ignore-pause source kept its time";

    // Started while paused: starts paused.
    AudioSource& late = source("late");
    late.setClip(clipOf(0.2));
    late.play();
    // Five times the length of the 0.2 s clip: it would be over by now if it had started in spite
    // of the pause.
    run(1.0);
    EXPECT_TRUE(late.isPlaying());

    engine().audio().setPaused(false);
    // The music had played 0.4 s before the pause, so 0.58 s more leaves it one frame short of its
    // end, while the late clip, starting from zero, is over.
    run(0.58);
    EXPECT_TRUE(music.isPlaying()); // 0.98 s of 1 s played
    EXPECT_FALSE(late.isPlaying());
    run(kFrame);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(Audio, SoundKeepsRealTimeWhenTheGameIsFrozen) {
    AudioSource& s = source();
    s.setClip(clipOf(0.5));
    s.play();
    // Game time stands still, but the frames still last 0.02 s each, and 25 of them end the 0.5 s
    // clip.
    engine::Time::setTimeScale(0);
    run(0.5);
    EXPECT_FALSE(s.isPlaying());
    // The time scale is static state, so it is put back for whatever runs next.
    engine::Time::setTimeScale(1);
}

TEST_F(Audio, LoopingPlaysUntilStoppedOrUnlooped) {
    AudioSource& s = source();
    s.setClip(clipOf(0.5));
    s.loop = true;
    s.play();
    // About ten passes of the 0.5 s clip, so a voice that ends after any earlier pass is caught.
    run(5.01);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());

    // The loop flag is still set from above, so this is a looping voice again until it is changed
    // in mid-pass.
    s.play();
    run(0.3);
    s.setLoop(false); // the running voice ends at the end of this pass
    // 0.3 + 0.18 = 0.48 s is still inside the first pass; the next 0.04 s crosses its end at 0.5
    // s. Cutting the voice off at once would fail the first check, looping on the second.
    run(0.18);
    EXPECT_TRUE(s.isPlaying());
    run(0.04);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(Audio, PlayRestartsTheMainVoiceAndOneShotsAreIndependent) {
    AudioSource& s = source();
    s.setClip(clipOf(1.0));
    s.play();
    run(0.6);
    s.play(); // from the beginning again
    // Without a restart the voice would have reached 1.58 s of a 1 s clip and been silent long
    // before.
    run(0.98);
    EXPECT_TRUE(s.isPlaying());
    run(kFrame);
    EXPECT_FALSE(s.isPlaying());

    s.playOneShot(clipOf(0.5));
    s.playOneShot(clipOf(1.0));
    EXPECT_TRUE(s.isPlaying()) << "one-shots count as playing";
    s.stop();
    EXPECT_TRUE(s.isPlaying()) << "stop() ends the main voice only";
    // At 0.6 s the shorter one-shot is over and the longer keeps the source playing; 0.4 s later
    // that one ends too.
    run(0.6);
    EXPECT_TRUE(s.isPlaying());
    run(0.4);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(Audio, DisableAndDestroyEndEverythingAndClonesStartSilent) {
    // The cast is unchecked and holds only while the engine runs on the headless device or one
    // derived from it.
    auto& backend = static_cast<engine::HeadlessAudioBackend&>(engine().audio().backend());
    AudioSource& s = source();
    s.setClip(clipOf(2.0));
    s.loop = true;
    s.play();
    s.playOneShot(clipOf(2.0));
    EXPECT_EQ(backend.voiceCount(), 2u);

    // Cloned while two voices sound, one looping and one one-shot: the settings are copied, the
    // voices are not, so the count stays at 2.
    engine::GameObject& clone = engine().instantiate(s.gameObject());
    EXPECT_FALSE(clone.getComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(backend.voiceCount(), 2u);

    // Unlike stop(), switching the object off ends the one-shot as well as the main voice.
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(backend.voiceCount(), 0u);

    s.gameObject().setActive(true);
    // Started again so that the destruction has a sounding voice to end.
    s.play();
    engine().destroy(&s.gameObject());
    // A frame is run before counting, so the destruction has been carried out by then.
    engine().frame(kFrame);
    EXPECT_EQ(backend.voiceCount(), 0u);
    EXPECT_EQ(engine().audio().sourceCount(), 1u) << "only the clone is left";
}

TEST_F(Audio, PlayOnAwakeStartsOnEveryEnable) {
    engine::GameObject& o = engine().createObject("ambience");
    // Switched off before the component is added, so the clip and playOnAwake are in place when
    // the first enable comes.
    o.setActive(false);
    auto& s = o.addComponent<AudioSource>();
    s.setClip(clipOf(1.0));
    s.playOnAwake = true;
    EXPECT_FALSE(s.isPlaying()) << "an inactive source stays silent";
    o.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    run(1.0);
    EXPECT_FALSE(s.isPlaying());
    // The clip has run out by itself; switching off and on must start it once more, not just the
    // first time.
    o.setActive(false);
    o.setActive(true);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(Audio, SettingsReachSoundingVoicesAndTheMasterVolumeTheDevice) {
    engine().audio().setMasterVolume(0.25f);
    auto owned = std::make_unique<RecordingBackend>();
    // Taken before ownership moves to the engine. Moving the pointer does not move the object, so
    // the reference holds as long as the engine keeps this device.
    RecordingBackend& rec = *owned;
    engine().audio().setBackend(std::move(owned));
    EXPECT_EQ(rec.masterCalls, (std::vector<float>{0.25f})) << "a new device gets the master volume";
    engine().audio().setMasterVolume(0.0f);
    EXPECT_EQ(rec.masterCalls.back(), 0.0f);

    AudioSource& s = source();
    s.setClip(clipOf(5.0));
    s.play();
    s.playOneShot(clipOf(5.0), 0.5f);
    // Fatal, because the two ids below are read by position: the main voice started first, the
    // one-shot second.
    ASSERT_EQ(rec.order.size(), 2u);
    const engine::VoiceId main = rec.order[0], shot = rec.order[1];
    EXPECT_FLOAT_EQ(rec.params[shot].volume, 0.5f);

    // A one-shot keeps its own factor under the source's volume: 0.6 * 0.5 = 0.3, while the main
    // voice gets 0.6. The setter reaches both without a frame in between.
    s.setVolume(0.6f);
    EXPECT_FLOAT_EQ(rec.params[main].volume, 0.6f);
    EXPECT_FLOAT_EQ(rec.params[shot].volume, 0.3f);
    // Pitch has no factor per one-shot, so both voices get the same value.
    s.setPitch(1.5f);
    EXPECT_FLOAT_EQ(rec.params[main].pitch, 1.5f);
    EXPECT_FLOAT_EQ(rec.params[shot].pitch, 1.5f);

    // Fields written directly reach the voices by the next frame.
    s.volume = 0.1f;
    // Looping concerns the main voice only; a one-shot that took it over would never end.
    s.loop = true;
    engine().frame(kFrame);
    EXPECT_FLOAT_EQ(rec.params[main].volume, 0.1f);
    EXPECT_TRUE(rec.params[main].loop);
    EXPECT_FALSE(rec.params[shot].loop);
}

// ---- WAV files ----

std::string le(std::uint32_t v, int bytes) {
    // Lowest byte first, as RIFF stores its numbers: le(0x8000, 2) gives 00 80. At most 4 bytes
    // may be asked for, since a shift by 32 or more is undefined for this type.
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s.push_back(char((v >> (8 * i)) & 0xFF));
    return s;
}

// The defaults describe valid 16-bit mono PCM, so a test sets only what it wants different or
// broken.
struct WavSpec {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    std::string data;
    long declaredData = -1; // the data chunk's size field; -1: the real size
    bool withFormat = true;
    std::string extraChunk; // placed before the data
};

std::string wavBytes(const WavSpec& w) {
    // The byte rate and frame size are derived from the other fields: stereo, 16 bits, rate 4
    // gives 16 bytes per second and 4 per frame.
    std::string fmt = "fmt " + le(16, 4) + le(w.format, 2) + le(w.channels, 2) + le(w.rate, 4) +
                      le(w.rate * w.channels * (w.bits / 8), 4) + le(w.channels * (w.bits / 8), 2) +
                      le(w.bits, 2);
    const std::uint32_t declared =
        w.declaredData < 0 ? std::uint32_t(w.data.size()) : std::uint32_t(w.declaredData);
    std::string body = "WAVE" + (w.withFormat ? fmt : "") + w.extraChunk + "data" + le(declared, 4) + w.data;
    // The RIFF size counts the body really written, so of the two sizes only the data chunk's can
    // be made to lie.
    return "RIFF" + le(std::uint32_t(body.size()), 4) + body;
}

// Each test gets its own folder. file() returns the full path because the readers' errors are
// searched for it.
class Wav : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    std::string file(const std::string& name, const std::string& bytes) {
        return dir.write(name, bytes).string();
    }
};

TEST_F(Wav, ReadsPcmInEightAndSixteenBits) {
    WavSpec stereo;
    stereo.channels = 2;
    stereo.rate = 4;
    // Samples are interleaved and signed: 0x7FFF is 32767, 0x8000 is -32768 and 0xFFFF is -1. Four
    // of them in two channels are two frames, which at rate 4 last 0.5 s.
    stereo.data = le(0x7FFF, 2) + le(0x8000, 2) + le(0x0001, 2) + le(0xFFFF, 2);
    // The size field says 3 but the chunk occupies 4 bytes. A reader that skips only 3 would take
    // the padding for the start of the next chunk's name.
    stereo.extraChunk = "LIST" + le(3, 4) + "abc" + std::string(1, '\0'); // odd size, padded
    auto clip = engine::readWav(file("stereo.wav", wavBytes(stereo)));
    EXPECT_EQ(clip->name, "stereo");
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sampleRate, 4);
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{32767, -32768, 1, -1}));
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);

    WavSpec mono8;
    mono8.bits = 8;
    mono8.rate = 2;
    // Eight-bit WAV samples are unsigned around 128 and are scaled by 256: 255 becomes 127 * 256 =
    // 32512, 129 becomes 256 and 0 becomes -32768.
    mono8.data = std::string{char(0), char(128), char(255), char(129)};
    clip = engine::readWav(file("mono8.wav", wavBytes(mono8)));
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{-32768, 0, 32512, 256}));
    EXPECT_DOUBLE_EQ(clip->length(), 2.0);
}

TEST_F(Wav, BadFilesFailNamingTheFileAndTheProblem) {
    const std::string sample = le(1, 2) + le(2, 2);
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    WavSpec truncated;
    truncated.data = sample;
    // The chunk claims 400 bytes and 4 are there.
    truncated.declaredData = 400;
    WavSpec halfFrame;
    halfFrame.channels = 2;
    // Six bytes with 4 to a stereo frame: one frame and a half.
    halfFrame.data = sample + le(3, 2);
    WavSpec noFormat;
    noFormat.withFormat = false;
    noFormat.data = sample;
    WavSpec floats;
    // The depth of 32 is unsupported too, but the error expected below is the one about the
    // format.
    floats.format = 3;
    floats.bits = 32;
    floats.data = sample;
    WavSpec bits24;
    bits24.bits = 24;
    // Two whole frames of 3 bytes, so the depth is the only thing wrong. The 12 bytes for six
    // channels are likewise one whole frame.
    bits24.data = std::string(6, '\0');
    WavSpec surround;
    surround.channels = 6;
    surround.data = std::string(12, '\0');
    // The valid file the header cut is made from: the first 30 bytes end inside the 16 bytes of
    // the format chunk, which start at byte 20.
    const std::string good = wavBytes(WavSpec{.data = sample});

    const std::vector<Case> cases = {
        {"empty.wav", "", "not a WAV file"},
        {"text.wav", "this is not a sound at all", "not a WAV file"},
        {"cut-header.wav", good.substr(0, 30), "truncated"},
        {"cut-data.wav", wavBytes(truncated), "truncated"},
        {"half-frame.wav", wavBytes(halfFrame), "truncated"},
        {"no-format.wav", wavBytes(noFormat), "no format chunk"},
        {"float.wav", wavBytes(floats), "only PCM"},
        {"24bit.wav", wavBytes(bits24), "8 or 16"},
        {"surround.wav", wavBytes(surround), "mono or stereo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file(c.name, c.bytes);
        // Caught by hand instead of with EXPECT_THROW, because the message has to be searched for
        // the path and the problem.
        try {
            (void)engine::readWav(path);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(path), std::string::npos) << what;
            EXPECT_NE(what.find(c.problem), std::string::npos) << what;
        }
    }
    EXPECT_THROW((void)engine::readWav((dir.path() / "missing.wav").string()), std::runtime_error);
}

} // namespace

namespace {

// A file that cannot be opened gives an empty string and no error, so callers have to check the
// size.
std::string ShippedClip(const std::string& path) {
    std::ifstream in(std::filesystem::path(ROADBLITZ_CONTENT_DIR) / path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The content's clips are Ogg Vorbis: each decodes to exactly the samples its recipe made (a loop
// a sample longer or shorter would click at every turn).
TEST(OggClips, ShippedClipsDecodeToTheLengthTheyWereMadeWith) {
    // Counts are decoded samples, and with one channel also frames: 22050 at that rate is 1 s,
    // 35280 is 1.6 s.
    const struct {
        const char* path;
        std::size_t samples;
    } cases[] = {
        {"LandGame/audio/engine_loop.ogg", 22050},  {"LandGame/audio/music_loop.ogg", 1365677},
        {"LandGame/audio/button_click.ogg", 1102},  {"LandGame/explosions/explosion.ogg", 35280},
        {"LandGame/audio/gunfire_loop.ogg", 17640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto clip = engine::readClip((std::filesystem::path(ROADBLITZ_CONTENT_DIR) / c.path).string());
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_EQ(clip->samples.size(), c.samples);
        // Held as int, because the magnitude of -32768 does not fit in 16 bits.
        int peak = 0;
        for (std::int16_t s : clip->samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 3000) << "the clip is not silent";
    }
}

TEST_F(Wav, BadOggFilesFailNamingTheFileAndNeverReadPastTheirBytes) {
    const std::string good = ShippedClip("LandGame/audio/coin_pickup.ogg");
    // Stops here if the clip was not found, and makes sure the cuts and the changes from byte 200
    // on fall inside it.
    ASSERT_GT(good.size(), 2000U);
    std::string scrambled = good;
    // The first 200 bytes stay intact, so the file is still recognised as Ogg and the damage
    // reaches the decoder. XOR with a nonzero value changes each byte it touches.
    for (std::size_t i = 200; i < scrambled.size(); i += 37)
        scrambled[i] = char(scrambled[i] ^ 0x5A);
    const struct {
        const char* name;
        std::string bytes;
        const char* problem; // null: damage the decoder may or may not notice, but never a crash
    } cases[] = {
        {"empty.ogg", "", "not an Ogg file"},
        {"wave.ogg", wavBytes(WavSpec{.data = "\x01\x02"}), "not an Ogg file"},
        {"cut-headers.ogg", good.substr(0, 120), "not an Ogg Vorbis stream"},
        {"no-vorbis.ogg", "OggS" + std::string(600, '\0'), "not an Ogg Vorbis stream"},
        {"cut-sound.ogg", good.substr(0, good.size() / 2), nullptr},
        {"scrambled.ogg", scrambled, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file(c.name, c.bytes);
        try {
            auto clip = engine::readClip(path);
            // Reached only when nothing was thrown, which is allowed just for the cases without a
            // named problem.
            EXPECT_EQ(c.problem, nullptr) << "no error";
            EXPECT_LE(clip->samples.size(), 6615U) << "no more sound than the whole clip";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(path), std::string::npos) << what;
            // When the decoder does notice unnamed damage, the error still has to name the file,
            // but its wording is left open.
            if (c.problem != nullptr) {
                EXPECT_NE(what.find(c.problem), std::string::npos) << what;
            }
        }
    }
}

} // namespace
