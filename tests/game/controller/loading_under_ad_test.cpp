// The loading screen after a next-level reload and the interstitial asked for in the same frame:
// the ad covers the screen for seconds of real time, and the bar beneath waits for it to close.
#include "LevelSceneFixture.h"

#include "Structure/CoreLayer/Models/GuiModel.h"

#include "platform/services/SimulatedAdService.h"

#include <gtest/gtest.h>

namespace controller_test {
namespace {

using platform::services::SimulatedAdMode;
using platform::services::SimulatedAdOptions;
using platform::services::SimulatedAdService;
using Structure::CoreLayer::Models::GuiModel;

class LoadingUnderAnAd : public LevelSceneFixture {
protected:
    void StartNextLevel(SimulatedAdMode mode) {
        service = std::make_shared<SimulatedAdService>(SimulatedAdOptions::forMode(mode), engine_.get());
        engine_->services().ads = service;
        Structure::Globals::PlayingCount = 2;
        Start();
        model = engine_->findObjectOfType<GuiModel>();
        ASSERT_NE(model, nullptr);
    }
    [[nodiscard]] float Bar() const { return model->LoadingBar->value(); }
    [[nodiscard]] bool Loading() const { return model->LoadingPanel->activeInHierarchy(); }
    [[nodiscard]] bool StartShows() const { return model->StartBtn->gameObject().activeInHierarchy(); }

    std::shared_ptr<SimulatedAdService> service;
    GuiModel* model = nullptr;
};

TEST_F(LoadingUnderAnAd, TheBarHoldsWhileTheInterstitialShowsAndCompletesAfterItCloses) {
    StartNextLevel(SimulatedAdMode::Ready);
    int waited = 0;
    while (!service->fullScreenAd() && waited++ < 120)
        Frames(1);
    ASSERT_TRUE(service->fullScreenAd()) << "the level's interstitial never showed";
    ASSERT_EQ(service->fullScreenAd()->placementId, kInterstitial);
    const float held = Bar();
    EXPECT_LT(held, 50) << "the bar ran on before the ad opened";

    // Three seconds of the five-second ad: the bar stays put, the loading screen waits under it.
    Frames(180);
    ASSERT_TRUE(service->fullScreenAd());
    EXPECT_FLOAT_EQ(Bar(), held);
    EXPECT_TRUE(Loading());
    EXPECT_FALSE(StartShows());

    ASSERT_TRUE(service->closeFullScreenAd());
    Frames(1);
    ASSERT_FALSE(service->fullScreenAd());
    // From here on one 0.5 step per frame, as without an ad.
    const float resumed = Bar();
    EXPECT_LE(resumed, held + 0.5f);
    Frames(10);
    EXPECT_FLOAT_EQ(Bar(), resumed + 5);
    EXPECT_TRUE(Loading());

    const int rest = static_cast<int>((100 - Bar()) / 0.5f);
    Frames(rest + 2);
    EXPECT_FLOAT_EQ(Bar(), 100);
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(StartShows());
}

TEST_F(LoadingUnderAnAd, WithoutAnAdTheBarFillsInTwoHundredSteps) {
    StartNextLevel(SimulatedAdMode::Failing); // every show fails at once: nothing covers the screen
    Frames(150);
    EXPECT_FALSE(service->fullScreenAd());
    EXPECT_FLOAT_EQ(Bar(), 75); // the first frame starts the routine, 150 more add 0.5 each
    EXPECT_TRUE(Loading());
    Frames(50);
    EXPECT_FLOAT_EQ(Bar(), 100);
    EXPECT_TRUE(StartShows());
}

} // namespace
} // namespace controller_test
