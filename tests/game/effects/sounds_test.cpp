// What the ear gets from the run's events on the real level: each event (a lane change, a hit
// taken, a full gift bar, a revive) plays its own cue and no other, a press that changes no lane is
// silent, and the music is a minute without a short repeat that gives way while a full-screen ad
// plays its video.

#include "ClipLog.h"
#include "LevelSceneFixture.h"

#include "Structure/CoreLayer/Generators/GiftGenerator.h"
#include "Structure/TopLayer/Controllers/Effects/MusicLoop.h"

#include "engine/Audio.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Structure::TopLayer::Controllers::Effects::MusicLoop;

class Sounds : public controller_test::LevelSceneFixture {
protected:
    Sounds() {
        auto log = std::make_unique<game_support::ClipLog>();
        clips = log.get();
        engine_->audio().setBackend(std::move(log));
    }
    const engine::AudioClip* clip(const std::string& name) {
        return engine_->resources().loadAudioClip("LandGame/audio/" + name).get();
    }
    game_support::ClipLog* clips = nullptr;
};

TEST_F(Sounds, EachEventOfTheRunPlaysItsOwnCue) {
    Start(1, 5000); // coins for the coins revive
    Tap("StartBtn");
    Frames(120);
    auto& car = *Controller().Player();
    const std::vector<std::string> cues{"lane_change", "hit_taken", "gift_ready", "revive"};
    struct Case {
        const char* event;
        std::function<void()> act;
        std::map<std::string, int> heard; // cue -> times; every other cue stays silent
    };
    const Case cases[] = {
        {"one press left", [&] { car.TurnLeft(); }, {{"lane_change", 1}}},
        // From the middle of five lanes two presses reach the edge; the three after change nothing.
        {"five presses right",
         [&] {
             for (int i = 0; i < 5; ++i)
                 car.TurnRight();
         },
         {{"lane_change", 3}}},
        {"a hit taken", [&] { car.DecreaseHealth(10); }, {{"hit_taken", 1}}},
        {"a full gift bar", [&] { Controller().IncreaseCoinsCounter(100); }, {{"gift_ready", 1}}},
        {"a wreck and the coins revive",
         [&] {
             car.CanDestroy(true); // the gift may be protecting the car
             car.Destroy(true);
             Frames(90);
             Tap("CoinsRevivBtn");
         },
         {{"revive", 1}}},
    };
    for (const Case& c : cases) {
        std::map<std::string, int> before;
        for (const std::string& cue : cues)
            before[cue] = clips->count(clip(cue));
        c.act();
        Frames(1);
        for (const std::string& cue : cues) {
            const auto expected = c.heard.find(cue);
            EXPECT_EQ(clips->count(clip(cue)) - before[cue], expected == c.heard.end() ? 0 : expected->second)
                << c.event << ": " << cue;
        }
    }
    EXPECT_EQ(engine_->hookErrors(), 0) << engine_->lastHookError();
}

// The old music was one 7.7 s loop of four bars heard dozens of times in a level. Now it is over a
// minute, and no shift by a whole number of bars up to half its length gives the same sound again.
TEST_F(Sounds, TheMusicRunsAMinuteWithoutRepeatingItsBars) {
    const auto music = engine_->resources().loadAudioClip("LandGame/audio/music_loop");
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->length(), 60.0);
    const auto& s = music->samples;
    const std::size_t bar = std::size_t(std::lround(4 * 60.0 / 124.0 * music->sampleRate * music->channels));
    double level = 0;
    for (const std::int16_t x : s)
        level += std::abs(double(x));
    level /= double(s.size());
    for (std::size_t shift = bar; shift <= s.size() / 2; shift += bar) {
        double apart = 0;
        std::size_t compared = 0;
        for (std::size_t i = 0; i + shift < s.size(); i += 7, ++compared)
            apart += std::abs(double(s[i]) - double(s[i + shift]));
        apart /= double(compared);
        EXPECT_GT(apart, 0.4 * level) << "the music repeats itself after " << shift / bar << " bars";
    }
}

TEST_F(Sounds, TheMusicGivesWayWhileAFullScreenAdPlays) {
    Start();
    Tap("StartBtn");
    Frames(10);
    auto* loop = engine_->findObjectOfType<MusicLoop>();
    ASSERT_NE(loop, nullptr);
    engine::AudioSource* music = loop->source();
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->volume, loop->volume);

    // The ad stops the game's clock; the music eases down in real time all the same.
    ads_->coveringScreen = true;
    engine::Time::setTimeScale(0);
    Frames(2);
    EXPECT_LT(music->volume, loop->volume) << "it starts to give way at once";
    EXPECT_GT(music->volume, loop->volume * loop->adDuck) << "eased, not cut";
    Frames(60);
    EXPECT_FLOAT_EQ(music->volume, loop->volume * loop->adDuck);
    EXPECT_TRUE(music->isPlaying()) << "ducked, not stopped";

    ads_->coveringScreen = false;
    engine::Time::setTimeScale(1);
    Frames(60);
    EXPECT_FLOAT_EQ(music->volume, loop->volume);
}

} // namespace
