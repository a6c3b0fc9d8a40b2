/*
 * Spreads ad requests over the ad controllers in the manager's own hierarchy and keeps one
 * rotation going across scene loads. On creation a manager either finds an earlier one in the
 * persistent scene and forwards to it, or collects its controllers, builds the iterator and makes
 * its object persistent. Each request tries the survivor first and then nextController; when that
 * yields nothing, the request ends without raising its callbacks.
 */
#include "Structure/CoreLayer/Controllers/Ads/AdManager.h"

#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"

namespace Structure::CoreLayer::Controllers::Ads {

void registerAdManager(engine::ComponentRegistry& types) {
    types.add<AdManager>("AdManager");
}

namespace {
using Interfaces::Controllers::IAdController;

/// A manager other than `self` that already lives in the persistent scene.
AdManager* survivorOtherThan(const AdManager& self) {
    for (engine::GameObject* root : self.engine().persistentScene().roots())
        for (AdManager* m : root->getComponentsInChildren<AdManager>(true))
            if (m != &self) return m;
    return nullptr;
}
} // namespace

void AdManager::onCreate() {
    if (AdManager* survivor = survivorOtherThan(*this)) {
        engine::log().debug("ad manager: '{}' defers to the one kept from an earlier scene",
                            gameObject().path());
        _survivor.reset(survivor);
        gameObject().setActive(false);
        // Leaves before dontDestroyOnLoad, so the persistent scene gains no second manager; data
        // and the iterator stay empty here.
        return;
    }
    data.clear();
    for (IAdController* c : gameObject().getComponentsInChildren<IAdController>())
        data.emplace_back(c);
    _iteratorFactory = std::make_unique<Iterators::IteratorFactory<AdControllerRef>>(data);
    _adsIterator = _iteratorFactory->CreateStraightIterator();
    // From now on survivorOtherThan finds this manager when a later scene creates its own.
    engine().dontDestroyOnLoad(gameObject());
}

IAdController* AdManager::nextController() {
    // Asked on every request, so a changed setting counts at once, and a refused request does not
    // advance the rotation.
    if (DatabaseServices::SettingsUpdateService::GetInstance().IsAdsRemoved()) return nullptr;
    if (!_adsIterator || data.empty()) {
        engine::log().warn("ad manager '{}' has no ad controller; the request is dropped",
                           gameObject().path());
        return nullptr;
    }
    // A controller destroyed meanwhile is passed over; one full turn at most.
    for (std::size_t tries = 0; tries < data.size(); ++tries) {
        // Rewinding before the read closes the circle. With controllers A, B and C of which B is
        // gone, requests go to A, C, A and so on.
        if (!_adsIterator->HasNext()) _adsIterator->Reset();
        if (IAdController* c = _adsIterator->GetNext().get()) return c;
    }
    engine::log().warn("every ad controller of '{}' is gone; the request is dropped", gameObject().path());
    return nullptr;
}

void AdManager::ShowBanner(const engine::Action& bannerShowed) {
    // Should the survivor be gone, the request falls through to nextController, which has no
    // iterator in a deferring manager and so drops it.
    if (AdManager* s = _survivor.get()) return s->ShowBanner(bannerShowed);
    if (IAdController* c = nextController()) c->ShowBanner(bannerShowed);
}

void AdManager::ShowInterstitial(const engine::Action& interstitialOpened,
                                 const engine::Action& interstitialClosed) {
    if (AdManager* s = _survivor.get()) return s->ShowInterstitial(interstitialOpened, interstitialClosed);
    if (IAdController* c = nextController()) c->ShowInterstitial(interstitialOpened, interstitialClosed);
}

void AdManager::ShowRewardVideo(const engine::Action& rewardVideoOpened,
                                const engine::Action& rewardVideoClosed,
                                const engine::Action& rewardVideoRewarded) {
    if (AdManager* s = _survivor.get())
        return s->ShowRewardVideo(rewardVideoOpened, rewardVideoClosed, rewardVideoRewarded);
    if (IAdController* c = nextController())
        c->ShowRewardVideo(rewardVideoOpened, rewardVideoClosed, rewardVideoRewarded);
}

} // namespace Structure::CoreLayer::Controllers::Ads
