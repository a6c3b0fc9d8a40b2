#pragma once
// One advertising source behind the ad manager. All callbacks are parameterless.

#include "engine/Callback.h"

namespace Structure::CoreLayer::Interfaces::Controllers {

class IAdController {
public:
    virtual ~IAdController() = default;

    /// Requests the banner; `bannerShowed` is called when it shows.
    virtual void ShowBanner(const engine::Action& bannerShowed) = 0;
    /// Requests a full-screen interstitial.
    virtual void ShowInterstitial(const engine::Action& interstitialOpened,
                                  const engine::Action& interstitialClosed) = 0;
    /// Requests a rewarded video.
    virtual void ShowRewardVideo(const engine::Action& rewardVideoOpened,
                                 const engine::Action& rewardVideoClosed,
                                 const engine::Action& rewardVideoRewarded) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers
