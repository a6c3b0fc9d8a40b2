// The end of a won level: the raised level and the reward it earned are stored together, at the
// finish line, and stay right at every frame of the finish screen's count-up, so a process killed at
// any moment of it loses neither. A count-up cut short still pays the rest; a rewarded video's coins
// are stored the moment the reward is given.
#include "LevelSceneFixture.h"

#include <gtest/gtest.h>

namespace controller_test {
namespace {

using Structure::CoreLayer::DatabaseServices::SettingsUpdateService;

class FinishSave : public LevelSceneFixture {
protected:
    /// Level 3 with 632 coins, run to the finish line.
    LandGameController& Finish(bool adsRemoved = false) {
        LandGameController& game = Start(3, 632);
        if (adsRemoved) SettingsUpdateService::GetInstance().RemoveAds();
        game.startBtnClickedEventHandler();
        game.Player()->PlayerISWon();
        game.Player()->PlayerIsFinish();
        return game;
    }
};

TEST_F(FinishSave, TheLevelAndItsRewardAreStoredTogetherAndStayThroughTheCountUp) {
    Finish();
    for (int frame = 0; frame < 240; ++frame) {
        ASSERT_EQ(Stored("gameType", "level"), 4.0) << "frame " << frame;
        ASSERT_EQ(Stored("settings", "coinsCounter"), 632.0 + 1500) << "frame " << frame;
        Frames(1);
    }
    EXPECT_EQ(Coins(), 632 + 1500) << "the count-up reached the stored count";
    ASSERT_NE(engine_->find("NextLevelBtn"), nullptr);
}

TEST_F(FinishSave, WithAdsRemovedTheFreeRewardIsStoredWithTheLevel) {
    Finish(true);
    EXPECT_EQ(Stored("gameType", "level"), 4.0);
    EXPECT_EQ(Stored("settings", "coinsCounter"), 632.0 + 1500 + 7500);
    Frames(600);
    EXPECT_EQ(Coins(), 632 + 1500 + 7500);
    EXPECT_EQ(Stored("settings", "coinsCounter"), 632.0 + 1500 + 7500);
}

TEST_F(FinishSave, ACountUpCutShortByTheMenuStillPaysTheRest) {
    Finish();
    Frames(3); // a few steps of the count-up
    ASSERT_LT(Coins(), 632 + 1500);
    Tap("MenuBtn");
    Tap("MenuRestartBtn");
    Frames(1);
    EXPECT_EQ(Coins(), 632 + 1500);
    EXPECT_EQ(Stored("settings", "coinsCounter"), 632.0 + 1500);
}

TEST_F(FinishSave, ARewardedVideosCoinsAreStoredWhenTheRewardIsGiven) {
    Finish();
    Frames(40); // the won reward counted up; the ad offer shows
    Tap("AdBtnGift");
    Frames(1);
    ASSERT_EQ(ads_->shownCount(kRewardedVideo), 1);
    // The finish screen pays its video when it starts.
    for (const auto& l : ads_->listeners)
        if (engine::IAdListener* listener = l.get()) listener->onAdStarted(kRewardedVideo);
    EXPECT_EQ(Stored("settings", "coinsCounter"), 632.0 + 1500 + 7500);
    Frames(400);
    EXPECT_EQ(Coins(), 632 + 1500 + 7500);
}

} // namespace
} // namespace controller_test
