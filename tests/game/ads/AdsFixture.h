#pragma once
// Stand-ins for the ad tests: an advertising service that records what it is asked (with the real
// time of each call) and answers readiness as told, an ad controller that records its requests,
// and a fixture with a driven engine over the game's content and a settings row in a fresh data
// folder (the ad manager reads the ads-removed flag from it).

#include "EngineFixture.h"

#include "Structure/CoreLayer/Interfaces/Controllers/IAdController.h"
#include "Structure/ProcessState.h"

#include "engine/Callback.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Services.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ads_test {

/// One call the service received.
struct ServiceCall {
    double realTime;
    std::string what; // "initialize", "isReady", "show", "setBannerPosition", "showBanner", "addListener"
    std::string argument;
};

class FakeAdService final : public engine::IAdvertisingService {
public:
    void initialize(const std::string& gameId, bool testMode) override;
    [[nodiscard]] bool isInitialized() const override { return initialized; }
    [[nodiscard]] bool isReady(const std::string& placementId) const override;
    void show(const std::string& placementId) override;
    void setBannerPosition(const std::string& position) override;
    void showBanner(const std::string& placementId) override;
    void hideBanner() override {}
    void addListener(engine::Ref<engine::IAdListener> listener) override;
    void removeListener(engine::IAdListener* listener) override;

    /// The calls named `what`, in order.
    [[nodiscard]] std::vector<ServiceCall> callsOf(const std::string& what) const;
    /// The real times of the calls named `what` for this argument.
    [[nodiscard]] std::vector<double> timesOf(const std::string& what, const std::string& argument) const;
    /// Tells the registered listeners, as the service would.
    void notifyStarted(const std::string& placementId);
    void notifyFinished(const std::string& placementId, engine::AdShowResult result);

    std::set<std::string> ready;
    bool initialized = false;
    bool testModeSeen = true;
    mutable std::vector<ServiceCall> calls;
    std::vector<engine::Ref<engine::IAdListener>> listeners;
    /// The engine whose real time stamps the calls (-1 without one).
    engine::Engine* clockOf = nullptr;

private:
    [[nodiscard]] double now() const;
};

/// An ad controller that records the kind of each request and keeps its callbacks.
class RecordingAdController : public engine::Component,
                              public Structure::CoreLayer::Interfaces::Controllers::IAdController {
public:
    RecordingAdController() = default;

    void ShowBanner(const engine::Action& bannerShowed) override;
    void ShowInterstitial(const engine::Action& opened, const engine::Action& closed) override;
    void ShowRewardVideo(const engine::Action& opened, const engine::Action& closed,
                         const engine::Action& rewarded) override;

    /// "banner", "interstitial", "reward", in order.
    std::vector<std::string> requests;
    /// The callbacks of the last request.
    std::vector<engine::Action> lastCallbacks;
};

/// Records the order in which callbacks were raised, by name.
struct CallbackLog {
    std::vector<std::string> raised;
    engine::Action make(const std::string& name) {
        return engine::Action::lambda([this, name] { raised.push_back(name); });
    }
};

class AdsFixture : public testing_support::EngineFixture {
protected:
    /// `adsRemoved`: the stored flag of the settings row.
    explicit AdsFixture(bool adsRemoved = false);
    ~AdsFixture() override;

    /// Makes the fake the engine's advertising service.
    std::shared_ptr<FakeAdService> installFakeService();
    /// Loads a scene of one root object built from JSON text and returns it.
    engine::GameObject& loadOne(const std::string& objectJson);

    testing_support::TempDir data_;
};

} // namespace ads_test
