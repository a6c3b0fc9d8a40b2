// The audio switch: the stored volume decides the master volume, and the toggle stores its choice.
#include "DatabaseFixture.h"

#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/InfraStructureLayer/Database/RealmDatabase/SettingsRepositorySqlite.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/AudioController.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Structure::CoreLayer::DatabaseServices::SettingsUpdateService;
using Structure::CoreLayer::Entities::SettingsEntity;
using Structure::InfraStructureLayer::Database::RealmDatabase::SettingsRepositorySqlite;
using Structure::ServiceLayer::LandGame::Environment::Controllers::AudioController;

class AudioSwitch : public game_support::DatabaseFixture {
protected:
    AudioSwitch() : engine_(engine::Engine::Options{ROADBLITZ_CONTENT_DIR}) {
        game_support::SqliteDataContext::createDataBase();
        controller_ = &engine_.createObject("AudioController").addComponent<AudioController>();
    }

    /// Settings row 1 as the launcher would have seeded it, with this stored volume.
    void StoreVolume(float volume) {
        auto row = std::make_shared<SettingsEntity>(1, 0, false, 0, 0, 1);
        row->AudioVolume = volume;
        SettingsRepositorySqlite().Add(row);
    }

    /// The volume in the file, read by the service of a new process.
    static float VolumeInDatabase() {
        const Structure::ProcessState next;
        return SettingsUpdateService::GetInstance().GetAudioVolume();
    }

    engine::Engine engine_;
    AudioController* controller_ = nullptr;
};

struct VolumeCase {
    float stored;
    float loaded;  // master volume after LoadAudioSettings
    float toggled; // master volume and stored volume after ToggleVolume
};

class AudioSwitchVolumes : public AudioSwitch, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioSwitchVolumes, LoadAppliesTheStoredVolumeAndToggleFlipsAndStoresIt) {
    const VolumeCase c = GetParam();
    StoreVolume(c.stored);
    engine_.audio().setMasterVolume(0.37f); // anything the cases never give

    controller_->LoadAudioSettings();
    EXPECT_FLOAT_EQ(engine_.audio().masterVolume(), c.loaded);
    EXPECT_FLOAT_EQ(VolumeInDatabase(), c.stored) << "loading must not write";

    controller_->ToggleVolume();
    EXPECT_FLOAT_EQ(engine_.audio().masterVolume(), c.toggled);
    EXPECT_FLOAT_EQ(SettingsUpdateService::GetInstance().GetAudioVolume(), c.toggled);
    EXPECT_FLOAT_EQ(VolumeInDatabase(), c.toggled) << "the choice is written at once";

    // A second toggle comes back to the other state; a load agrees with what was stored.
    controller_->ToggleVolume();
    EXPECT_FLOAT_EQ(engine_.audio().masterVolume(), 1 - c.toggled);
    controller_->LoadAudioSettings();
    EXPECT_FLOAT_EQ(engine_.audio().masterVolume(), 1 - c.toggled);
}

INSTANTIATE_TEST_SUITE_P(StoredVolumes, AudioSwitchVolumes,
                         ::testing::Values(VolumeCase{0, 0, 1}, VolumeCase{0.2f, 1, 0},
                                           VolumeCase{0.5f, 1, 0}, VolumeCase{1, 1, 0}));

TEST_F(AudioSwitch, PauseResumeAndSetVolumeReachTheWholeAudioSystem) {
    controller_->Pause();
    EXPECT_TRUE(engine_.audio().paused());
    controller_->Resume();
    EXPECT_FALSE(engine_.audio().paused());
    controller_->setVolume(0.25f);
    EXPECT_FLOAT_EQ(engine_.audio().masterVolume(), 0.25f);
}

TEST_F(AudioSwitch, PlayOneShotPlaysOnItsOwnSourceForTheClipsLength) {
    auto clip = engine_.resources().loadAudioClip("LandGame/audio/coin_pickup");
    ASSERT_NE(clip, nullptr);
    // Asked before the first frame, the one-shot still finds a source.
    controller_->PlayOneShot(clip);
    ASSERT_NE(controller_->Source(), nullptr);
    EXPECT_EQ(&controller_->Source()->gameObject(), &controller_->gameObject());
    EXPECT_TRUE(controller_->Source()->isPlaying());
    engine_.frame(1.0 / 60.0);
    EXPECT_EQ(controller_->gameObject().getComponents<engine::AudioSource>().size(), 1u);

    for (double t = 0; t < clip->length() + 0.1; t += 1.0 / 60.0)
        engine_.frame(1.0 / 60.0);
    EXPECT_FALSE(controller_->Source()->isPlaying());
    controller_->PlayOneShot(nullptr); // nothing to play, nothing happens
    EXPECT_FALSE(controller_->Source()->isPlaying());
}

TEST_F(AudioSwitch, ToggleWithoutASettingsRowFailsAndLeavesTheVolume) {
    engine_.audio().setMasterVolume(1);
    EXPECT_THROW(controller_->ToggleVolume(), std::runtime_error);
    EXPECT_FLOAT_EQ(engine_.audio().masterVolume(), 1);
}

} // namespace
