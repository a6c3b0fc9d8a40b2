// What the eye and the ear get from the real level: a wreck that is seen (the blast plays, the view
// jolts and flashes, the wreck panel comes in after it) while the run is paused, a finish with
// confetti and a fanfare, buttons that click, one music loop that follows the audio switch, and
// revive buttons that leave no gap.

#include "ClipLog.h"
#include "LevelSceneFixture.h"

#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/TopLayer/Controllers/Effects/CrashShake.h"
#include "Structure/TopLayer/Controllers/Effects/FinishCelebration.h"
#include "Structure/TopLayer/Controllers/Effects/MusicLoop.h"
#include "Structure/TopLayer/Controllers/Effects/Reveal.h"

#include "engine/Audio.h"
#include "engine/Render.h"
#include "engine/Widgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Structure::TopLayer::Controllers::Effects::CrashShake;
using Structure::TopLayer::Controllers::Effects::FinishCelebration;
using Structure::TopLayer::Controllers::Effects::MusicLoop;
using Structure::TopLayer::Controllers::Effects::Reveal;

using game_support::ClipLog;

class Looks : public controller_test::LevelSceneFixture {
protected:
    Looks() {
        auto log = std::make_unique<ClipLog>();
        clips = log.get();
        engine_->audio().setBackend(std::move(log));
    }

    const engine::AudioClip* clip(const std::string& path) {
        return engine_->resources().loadAudioClip(path).get();
    }

    engine::GameObject& object(const std::string& name) {
        engine::GameObject* o = engine_->find(name);
        if (o == nullptr) throw std::runtime_error("no active object " + name);
        return *o;
    }

    /// Starts the run and drives a little.
    void Drive() {
        Start();
        Tap("StartBtn");
        Frames(120);
    }

    ClipLog* clips = nullptr;
};

TEST_F(Looks, AWreckIsSeenBeforeItsPanel) {
    Drive();
    engine::GameObject& camera = *engine_->findWithTag("MainCamera");
    const glm::vec3 resting = camera.transform().position();
    Controller().Player()->Destroy(true);
    ASSERT_EQ(engine::Time::timeScale(), 0) << "a wreck pauses the run";
    Frames(1);
    EXPECT_GT(object("CrashFlash").getComponent<engine::Image>()->color.a, 0.5f) << "the screen flashes";

    // The blast plays on over the paused run (its particles age in real time), and the view jolts.
    std::vector<engine::ParticleSystem*> blast;
    for (engine::GameObject* root : engine_->activeScene().roots())
        for (engine::ParticleSystem* p : root->getComponentsInChildren<engine::ParticleSystem>())
            if (p->unscaledTime && !p->particles().empty()) blast.push_back(p);
    ASSERT_FALSE(blast.empty()) << "the explosion shows";
    const float age = blast.front()->particles().front().age;
    float jolt = 0;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        jolt = std::max(jolt, glm::distance(camera.transform().position(), resting));
    }
    EXPECT_GT(blast.front()->particles().front().age, age + 0.2f);
    EXPECT_GT(jolt, 0.2f) << "the view jolts";

    // The panel waits for the blast, then comes in and settles where it was authored.
    engine::GameObject& card = object("FailedLevelPanel").transform().find("Card")->gameObject();
    auto* reveal = card.getComponent<Reveal>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_FALSE(reveal->settled()) << "the card is still on its way a third of a second after the crash";
    Frames(60);
    EXPECT_TRUE(reveal->settled());
    EXPECT_EQ(card.getComponent<engine::Widget>()->offset, glm::vec2(0, 80));
    EXPECT_EQ(camera.transform().position(), resting) << "the jolt leaves the camera where it was";
    EXPECT_EQ(object("CrashFlash").getComponent<engine::Image>()->color.a, 0) << "the flash is gone";
    EXPECT_EQ(engine::Time::timeScale(), 0) << "all of it in real time";
}

TEST_F(Looks, TheReviveButtonsStackWithoutAGap) {
    Drive();
    auto& game = Controller();
    auto top = [&](const char* name) { return object(name).getComponent<engine::Widget>()->offset.y; };
    game.Player()->Destroy(true);
    Frames(2);
    const float first = top("AdReviveBtn");
    EXPECT_LT(first, top("CoinsRevivBtn"));
    EXPECT_LT(top("CoinsRevivBtn"), top("RestartBtn"));
    // The third death offers only the coins revive and the restart: they move up.
    game.PlayerKilledObservable().raise(3, false, 1000);
    Frames(2);
    EXPECT_FALSE(object("FailedLevelPanel").transform().find("Card/AdReviveBtn")->gameObject().activeSelf());
    EXPECT_EQ(top("CoinsRevivBtn"), first);
    EXPECT_LT(top("CoinsRevivBtn"), top("RestartBtn"));
}

TEST_F(Looks, AFinishThrowsConfettiAndPlaysTheFanfareOverThePausedRun) {
    Drive();
    auto* party = engine_->findWithTag("MainCamera")->getComponent<FinishCelebration>();
    ASSERT_NE(party, nullptr);
    Controller().Player()->PlayerISWon();
    Controller().Player()->PlayerIsFinish();
    ASSERT_EQ(engine::Time::timeScale(), 0);
    Frames(1);
    std::size_t flying = 0;
    for (engine::ParticleSystem* p :
         engine_->findWithTag("MainCamera")->getComponentsInChildren<engine::ParticleSystem>())
        flying += p->particles().size();
    EXPECT_GT(flying, 100u) << "confetti";
    Frames(150);
    EXPECT_EQ(party->volleysFired(), party->volleys);
    EXPECT_EQ(clips->count(clip("LandGame/audio/level_fanfare")), 1);
}

TEST_F(Looks, EveryButtonButTheSteeringPadsClicks) {
    Start();
    const engine::AudioClip* click = clip("LandGame/audio/button_click");
    Tap("MenuBtn");
    EXPECT_EQ(clips->count(click), 1) << "a menu button, over the paused run";
    Tap("CloseMenuBtn");
    Tap("StartBtn");
    EXPECT_EQ(clips->count(click), 3);
    Frames(300);
    Tap("TurnLeftBtn");
    EXPECT_EQ(clips->count(click), 3) << "the steering pads are held, not clicked";
}

TEST_F(Looks, OneMusicLoopPlaysAcrossRestartsAndFollowsTheAudioSwitch) {
    Start();
    const engine::AudioClip* music = clip("LandGame/audio/music_loop");
    EXPECT_EQ(clips->count(music), 1);
    auto* loop = engine_->findObjectOfType<MusicLoop>();
    ASSERT_NE(loop, nullptr);
    ASSERT_NE(loop->source(), nullptr);
    EXPECT_TRUE(loop->source()->isPlaying()) << "over the paused start screen";

    engine_->loadScene("level_1"); // a restart
    Frames(3);
    EXPECT_EQ(clips->count(music), 1) << "the music goes on, it does not start again";
    EXPECT_TRUE(loop->source()->isPlaying());

    Tap("MenuBtn");
    Tap("AudioBtn"); // mute
    EXPECT_EQ(engine_->audio().masterVolume(), 0) << "the music is silenced with everything else";
    EXPECT_TRUE(loop->source()->isPlaying());
}

} // namespace
