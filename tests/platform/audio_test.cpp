// The OpenAL Soft backend, heard through what it mixed.
//
// OpenAL Soft is pointed at its wave-file writer (ALSOFT_CONF), so no sound card is needed and the
// ordinary device path is exercised. What a test listens to comes from a loopback device, which
// mixes exactly the requested samples when asked: the test reads back what was mixed without
// waiting for a device clock.

#include "platform/openal/OpenAlAudioBackend.h"

#include "engine/Audio.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using platform::openal::OpenAlAudioBackend;

// The clips, the loopback device and the measurements share this rate, so a sample index divided
// by it is a time in seconds.
constexpr int kRate = 44100;

// Mono 16-bit tone with a peak of 12000, about 0.37 of full scale, so two such tones added at unit
// gain reach 24000 and still do not clip. At a whole-number frequency, one second holds whole
// cycles, so a looped clip joins its own start without a jump.
std::shared_ptr<engine::AudioClip> sine(float hz, double seconds = 1.0) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::to_string(int(hz)) + " Hz";
    clip->sampleRate = kRate;
    clip->channels = 1;
    clip->samples.resize(std::size_t(seconds * kRate));
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = std::int16_t(12000 * std::sin(glm::two_pi<double>() * hz * double(i) / kRate));
    return clip;
}

/// The left channel of `seconds` of mixed stereo output.
std::vector<float> listen(OpenAlAudioBackend& backend, double seconds) {
    // Rendering moves the mix forward, so successive calls hear successive stretches. A call for
    // 0.05 s asks for 2205 frames, which need 4410 interleaved samples.
    const int frames = int(seconds * kRate);
    std::vector<std::int16_t> stereo(std::size_t(frames) * 2);
    backend.render(stereo.data(), frames);
    // Frame i has its left sample at index 2i; dividing by 32768 brings it into the range -1 to 1.
    std::vector<float> left(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        left[std::size_t(i)] = float(stereo[std::size_t(i) * 2]) / 32768.0f;
    return left;
}

// A sine of peak A gives A / sqrt(2), so a tone at 0.37 reads about 0.26. An empty signal gives 0
// instead of dividing by zero.
float rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s)
        sum += double(v) * v;
    return s.empty() ? 0.0f : float(std::sqrt(sum / double(s.size())));
}

/// Frequency from upward zero crossings.
double frequency(const std::vector<float>& s) {
    // Half a second at 440 Hz has about 220 crossings, so one crossing missed at an end shifts the
    // result by 2 Hz. The signal must not be empty, because its length is the divisor.
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    return crossings / (double(s.size()) / kRate);
}

/// Strength of one frequency in the signal (Goertzel), normalised to the amplitude of a sine.
float strengthAt(const std::vector<float>& s, double hz) {
    // Correlating with both a cosine and a sine makes the result independent of the tone's phase.
    // Over 0.25 s (11025 samples) 440 Hz makes 110 cycles and 660 Hz makes 165; with whole cycles
    // of both, neither tone leaks into the other's reading.
    const double w = glm::two_pi<double>() * hz / kRate;
    double re = 0, im = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        re += s[i] * std::cos(w * double(i));
        im += s[i] * std::sin(w * double(i));
    }
    return float(2 * std::sqrt(re * re + im * im) / double(s.size()));
}

class OpenAlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes running at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("roadblitz-openal-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        const auto conf = folder_ / "alsoft.conf";
        // The temporary stream closes at the end of this statement, so the configuration is
        // complete on disk before a device is opened.
        std::ofstream(conf) << "[general]\ndrivers = wave\n\n[wave]\nfile = "
                            << (folder_ / "mixed.wav").string() << "\n";
        // OpenAL Soft reads its configuration when it initialises, so this has to come before the
        // first backend is opened. The last argument replaces a value already in the environment.
        setenv("ALSOFT_CONF", conf.c_str(), 1);
    }
    static void TearDownTestSuite() {
        // With an error code passed in, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    void SetUp() override {
        std::string why;
        backend_ = OpenAlAudioBackend::openLoopback(kRate, &why);
        ASSERT_TRUE(backend_) << why;
    }

    // Static because the suite-level functions are. The derived suite inherits those functions, so
    // the folder is made again for its run.
    static std::filesystem::path folder_;
    std::unique_ptr<OpenAlAudioBackend> backend_;
};
std::filesystem::path OpenAlTest::folder_;

TEST_F(OpenAlTest, TheOrdinaryDeviceOpensOnTheWaveWriter) {
    std::string why;
    {
        // The inner block destroys the device before the file is read, so the writer has finished
        // with it by then.
        auto device = OpenAlAudioBackend::open(&why);
        ASSERT_TRUE(device) << why;
        const engine::VoiceId v = device->play(sine(440), {1, 1, false}, false);
        EXPECT_TRUE(device->isPlaying(v));
    }
    std::ifstream mixed(folder_ / "mixed.wav", std::ios::binary);
    // Zeroed first, so a file that is absent or too short fails the comparison instead of reading
    // stray memory.
    char riff[4] = {};
    mixed.read(riff, 4);
    EXPECT_EQ(std::string(riff, 4), "RIFF") << "the device wrote its output file";
}

TEST_F(OpenAlTest, PitchScalesTheFrequency) {
    struct Case {
        float pitch;
        double expected;
    };
    for (const Case c : {Case{1, 440}, Case{2, 880}, Case{0.5f, 220}}) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch));
        // At pitch 2 the one-second clip lasts 0.5 s, less than the 0.55 s rendered here, so the
        // third value is true, unlike for the clip below that has to end.
        const engine::VoiceId v = backend_->play(sine(440), {1, c.pitch, true}, false);
        listen(*backend_, 0.05); // past the resampler's start
        const std::vector<float> out = listen(*backend_, 0.5);
        EXPECT_NEAR(frequency(out), c.expected, c.expected * 0.02);
        EXPECT_GT(rms(out), 0.1f);
        // The three cases share one backend; a voice left running would mix into the next
        // measurement.
        backend_->stop(v);
        EXPECT_FALSE(backend_->isPlaying(v));
    }
}

TEST_F(OpenAlTest, AClipEndsAndItsVoiceIsGone) {
    const engine::VoiceId v = backend_->play(sine(440, 0.1), {1, 1, false}, false);
    EXPECT_TRUE(backend_->isPlaying(v));
    // Rendering 0.2 s runs past the end of the 0.1 s clip. That alone must end the playing state;
    // the voice count is checked after advance.
    listen(*backend_, 0.2);
    EXPECT_FALSE(backend_->isPlaying(v));
    backend_->advance(0.2);
    EXPECT_EQ(backend_->voiceCount(), 0u);
    // The limit of 1e-4 is about three steps of a 16-bit sample.
    EXPECT_LT(rms(listen(*backend_, 0.1)), 1e-4f);
}

/// Through the engine's audio model: the global pause, the ignore-pause flag, the master volume.
class OpenAlEngineTest : public OpenAlTest {
protected:
    void SetUp() override {
        OpenAlTest::SetUp();
        // A failed ASSERT in the base returns from the base function alone, so without this check
        // the setup would go on with a null backend.
        if (HasFatalFailure()) return;
        // Taken before the move below empties backend_. The pointer is usable for as long as the
        // engine keeps the backend, which is until TearDown.
        backendView_ = backend_.get();
        engine_ = std::make_unique<engine::Engine>(engine::Engine::Options{ROADBLITZ_CONTENT_DIR});
        engine_->audio().setBackend(std::move(backend_));
        music_ = &source("Music", 440, false);
        menu_ = &source("MenuSound", 660, true);
        engine_->frame(1.0 / 60);
    }
    void TearDown() override { engine_.reset(); }

    engine::AudioSource& source(const char* name, float hz, bool ignorePause) {
        auto& s = engine_->createObject(name).addComponent<engine::AudioSource>();
        s.setClip(sine(hz), name);
        s.loop = true;
        s.ignoreListenerPause = ignorePause;
        s.play();
        return s;
    }
    std::vector<float> hear() {
        // A frame runs first so that a pause or volume set by the test reaches the mix; the next
        // 0.05 s is thrown away so the change has settled before measuring.
        engine_->frame(1.0 / 60);
        listen(*backendView_, 0.05);
        return listen(*backendView_, 0.25);
    }

    OpenAlAudioBackend* backendView_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    engine::AudioSource* music_ = nullptr;
    engine::AudioSource* menu_ = nullptr;
};

TEST_F(OpenAlEngineTest, ThePauseSilencesAllButSourcesThatIgnoreIt) {
    std::vector<float> out = hear();
    // Both tones sound together, so each is measured at its own frequency; the overall level could
    // not tell which one fell silent.
    EXPECT_GT(strengthAt(out, 440), 0.1f);
    EXPECT_GT(strengthAt(out, 660), 0.1f);

    engine_->audio().setPaused(true);
    out = hear();
    EXPECT_LT(strengthAt(out, 440), 0.005f) << "the paused source is silent";
    EXPECT_GT(strengthAt(out, 660), 0.1f) << "the source that ignores the pause still sounds";
    EXPECT_TRUE(music_->isPlaying()) << "a paused voice has not ended";

    engine_->audio().setPaused(false);
    out = hear();
    EXPECT_GT(strengthAt(out, 440), 0.1f) << "resumed";
}

TEST_F(OpenAlEngineTest, MasterVolumeZeroIsSilence) {
    engine_->audio().setMasterVolume(0);
    // The level of the whole mix is measured, so the source that ignores the pause must be
    // silenced too.
    EXPECT_LT(rms(hear()), 1e-4f);
    engine_->audio().setMasterVolume(1);
    EXPECT_GT(rms(hear()), 0.1f);
    EXPECT_TRUE(menu_->isPlaying());
}

} // namespace
