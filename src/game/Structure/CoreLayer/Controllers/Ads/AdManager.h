#pragma once
// The one entry point for advertisements: drops every request while the player has removed ads,
// otherwise hands each request to the next of its ad controllers, in one straight rotation shared
// by all three kinds.
//
// The manager's object survives scene loads. The level scene carries a manager too and is loaded
// again on every restart and next level, so a manager created while another one survives defers
// to it: in its creation hook it deactivates its own object (the "adManager" tag lookup and the
// frame hooks then see only the survivor, and its own ad controllers never start) and from then on
// hands every request to the survivor. It stays until its scene goes, so a caller that took hold
// of it before it was created still reaches the survivor, whose rotation goes on.

#include "Structure/CoreLayer/Interfaces/Controllers/IAdController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IAdManager.h"
#include "Structure/CoreLayer/Iterators/IIterator.h"
#include "Structure/CoreLayer/Iterators/IteratorFactory.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <memory>
#include <vector>

namespace Structure::CoreLayer::Controllers::Ads {

class AdManager : public engine::Component, public Interfaces::Controllers::IAdManager {
public:
    using AdControllerRef = engine::Ref<Interfaces::Controllers::IAdController>;

    AdManager() = default;

    void onCreate() override;

    void ShowBanner(const engine::Action& bannerShowed) override;
    void ShowInterstitial(const engine::Action& interstitialOpened,
                          const engine::Action& interstitialClosed) override;
    void ShowRewardVideo(const engine::Action& rewardVideoOpened, const engine::Action& rewardVideoClosed,
                         const engine::Action& rewardVideoRewarded) override;

    /// The ad controllers found on creation, in hierarchy order.
    std::vector<AdControllerRef> data;

    /// The manager this one defers to, or nullptr when it is the survivor itself.
    [[nodiscard]] AdManager* Survivor() const { return _survivor.get(); }

private:
    /// The next live controller of the rotation, or nullptr when ads are removed or there is none.
    Interfaces::Controllers::IAdController* nextController();

    std::unique_ptr<Iterators::IteratorFactory<AdControllerRef>> _iteratorFactory;
    std::unique_ptr<Iterators::IIterator<AdControllerRef>> _adsIterator;
    [[maybe_unused]] int _requestCount = 0;
    engine::Ref<AdManager> _survivor;
};

} // namespace Structure::CoreLayer::Controllers::Ads
