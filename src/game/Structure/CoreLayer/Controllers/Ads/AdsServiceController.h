#pragma once
// The ad controller over the engine's advertising service: initialises the service before its
// first frame, waits in real time (so it also works while the game is paused) until a placement
// is ready, shows it, and turns the service's notifications into the callbacks of the latest
// request of each kind.
//
// A wait-until-ready routine tests the placement at once and then after every 0.5 s of real time;
// the fourth test (1.5 s after the request) shows the placement whether or not it is ready. One
// routine per kind: a new request of a kind replaces a routine of that kind still waiting.
//
// The game id is a setting of the content, not of the code: the `gameId` field as authored, or,
// when the content leaves it empty, the text resource "shared/adsGameId" (content/shared/
// adsGameId.txt, surrounding white space ignored).
//
// The controller registers itself as the service's listener on every rewarded and interstitial
// request, just before showing; notifications reach it only from then on.
//
// A rewarded video is what the player asked for: when the service reports that it failed, the
// player is told so by a toast (kVideoUnavailableToast), since no callback follows a failure.

#include "Structure/CoreLayer/Interfaces/Controllers/IAdController.h"

#include "engine/Callback.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Services.h"

#include <string>

namespace Structure::CoreLayer::Controllers::Ads {

class AdsServiceController : public engine::Component,
                             public Interfaces::Controllers::IAdController,
                             public engine::IAdListener {
public:
    /// Where the game id is read from when the content sets none.
    static constexpr const char* kGameIdResource = "shared/adsGameId";
    /// Seconds of real time between two readiness tests.
    static constexpr double kReadyPollSeconds = 0.5;
    /// After this many waits the placement is shown anyway.
    static constexpr int kMaxWaits = 3;
    static constexpr const char* kBannerPosition = "bottom center";
    /// The toast for a rewarded video that could not be shown.
    static constexpr const char* kVideoUnavailableToast = "No video available right now. Try again later.";

    AdsServiceController() = default;

    void describe(engine::FieldVisitor& v) override;
    void onStart() override;

    void ShowBanner(const engine::Action& bannerShowed) override;
    void ShowInterstitial(const engine::Action& interstitialOpened,
                          const engine::Action& interstitialClosed) override;
    void ShowRewardVideo(const engine::Action& rewardVideoOpened, const engine::Action& rewardVideoClosed,
                         const engine::Action& rewardVideoRewarded) override;

    // The service's notifications.
    void onAdReady(const std::string& placementId) override;
    void onAdError(const std::string& message) override;
    void onAdStarted(const std::string& placementId) override;
    void onAdFinished(const std::string& placementId, engine::AdShowResult result) override;

    std::string gameId;
    std::string bannerId = "roadblitzBanner1";
    std::string videoId = "video";
    std::string rewaededVideoId = "rewardedVideo";
    std::string interstitialId = "roadblitzInterstitial";

private:
    engine::Routine ShowBannerWhenReady();
    engine::Routine ShowInterstitialWhenReady();
    engine::Routine ShowRewardedVideoWhenReady();

    /// The engine's service at the moment of asking (the app may replace it before the level).
    engine::IAdvertisingService* service() const;
    /// The game id to initialise with: the authored field, else the content's text resource.
    std::string resolveGameId() const;

    engine::Action _bannerShowedObservable;
    engine::Action _interstitialOpenedObservable;
    engine::Action _interstitialClosedObservable;
    engine::Action _rewardVideoOpenedObservable;
    engine::Action _rewardVideoClosedObservable;
    engine::Action _rewardVideoRewardedObservable;

    engine::RoutineHandle _bannerRoutine;
    engine::RoutineHandle _interstitialRoutine;
    engine::RoutineHandle _rewardedRoutine;
};

} // namespace Structure::CoreLayer::Controllers::Ads
