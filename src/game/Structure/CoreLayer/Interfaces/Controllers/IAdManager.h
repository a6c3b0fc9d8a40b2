#pragma once
// The single entry point for advertisements that the game controller and the finish screen use.
// All callbacks are parameterless.

#include "engine/Callback.h"

namespace Structure::CoreLayer::Interfaces::Controllers {

class IAdManager {
public:
    virtual ~IAdManager() = default;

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
