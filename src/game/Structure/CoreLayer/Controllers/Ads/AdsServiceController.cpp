/*
 * Carries ad requests to the engine's advertising service. Start-up initializes the service with a
 * game id taken from a field or else from a text resource. Each request stores its callbacks and
 * starts a routine that polls until the placement is ready or the waits run out, and then shows
 * it. Events from the service are matched by placement id to the stored callbacks. There is one
 * set of callbacks and one routine per kind of ad, so a newer request replaces a waiting one of
 * the same kind but leaves the other kinds alone.
 */
#include "Structure/CoreLayer/Controllers/Ads/AdsServiceController.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/Helpers/AndroidHelper.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Registry.h"

#include <cctype>

namespace Structure::CoreLayer::Controllers::Ads {

void registerAdsServiceController(engine::ComponentRegistry& types) {
    types.add<AdsServiceController>("AdsServiceController");
}

namespace {
// Cuts white space from both ends: a space, "abc" and a newline give b = 1 and e = 4, hence "abc".
// Text of white space alone gives an empty string. The casts are needed because isspace is
// undefined for negative char values.
std::string trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])) != 0)
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])) != 0)
        --e;
    return s.substr(b, e - b);
}
} // namespace

void AdsServiceController::describe(engine::FieldVisitor& v) {
    v.field("gameId", gameId);
    v.field("bannerId", bannerId);
    v.field("videoId", videoId);
    v.field("rewaededVideoId", rewaededVideoId);
    v.field("interstitialId", interstitialId);
}

// Logs the lack of a service itself, so callers just give up on nullptr.
engine::IAdvertisingService* AdsServiceController::service() const {
    engine::IAdvertisingService* ads = services().ads.get();
    if (ads == nullptr) engine::log().error("ads: the engine has no advertising service");
    return ads;
}

// The field wins and is used exactly as set. Text from the resource is trimmed, so a newline at
// the end of the file does not become part of the id.
std::string AdsServiceController::resolveGameId() const {
    if (!gameId.empty()) return gameId;
    if (auto text = resources().loadText(kGameIdResource)) return trimmed(*text);
    engine::log().error("ads: {} sets no gameId and the content has no text resource '{}' ({})",
                        Structure::ContentFiles::Object(gameObject()), kGameIdResource,
                        ContentFiles::TextFile(resources(), kGameIdResource));
    return {};
}

void AdsServiceController::onStart() {
    const std::string id = resolveGameId();
    engine::IAdvertisingService* ads = service();
    if (ads == nullptr) return;
    // Noted beforehand so that a refusal is reported only when the service was uninitialized both
    // before and after the call; one that was already running is not blamed on this id.
    const bool before = ads->isInitialized();
    ads->initialize(id, false);
    // The service says what it refused; where the id was set is known only here.
    if (!before && !ads->isInitialized())
        engine::log().error("ads: the game id '{}' {} was refused, so the game shows no ads", id,
                            !gameId.empty()
                                ? "set in the field gameId of " + ContentFiles::Object(gameObject())
                                : "read from " + ContentFiles::TextFile(resources(), kGameIdResource));
}

// ---- Requests ----

void AdsServiceController::ShowBanner(const engine::Action& bannerShowed) {
    _bannerShowedObservable = bannerShowed;
    // Ends the wait of an earlier banner request, so two requests in quick succession do not both
    // reach showBanner.
    _bannerRoutine.stop();
    _bannerRoutine = startRoutine(ShowBannerWhenReady());
}

void AdsServiceController::ShowInterstitial(const engine::Action& interstitialOpened,
                                            const engine::Action& interstitialClosed) {
    _interstitialOpenedObservable = interstitialOpened;
    _interstitialClosedObservable = interstitialClosed;
    _interstitialRoutine.stop();
    _interstitialRoutine = startRoutine(ShowInterstitialWhenReady());
}

void AdsServiceController::ShowRewardVideo(const engine::Action& rewardVideoOpened,
                                           const engine::Action& rewardVideoClosed,
                                           const engine::Action& rewardVideoRewarded) {
    // Stored before the routine starts, since a video that is ready is shown without any wait and
    // its events need the new callbacks.
    _rewardVideoOpenedObservable = rewardVideoOpened;
    _rewardVideoClosedObservable = rewardVideoClosed;
    _rewardVideoRewardedObservable = rewardVideoRewarded;
    _rewardedRoutine.stop();
    _rewardedRoutine = startRoutine(ShowRewardedVideoWhenReady());
}

// ---- Wait-until-ready routines (real time: they run while the game is paused) ----

engine::Routine AdsServiceController::ShowBannerWhenReady() {
    int count = 0;
    for (;;) {
        engine::IAdvertisingService* ads = service();
        if (ads == nullptr) co_return;
        // The count first passes this test when it equals kMaxWaits. If that were 3, the checks
        // would run at 0, 1, 2 and 3 with three waits between them, and the last would show the
        // banner, ready or not.
        if (ads->isReady(bannerId) || count > kMaxWaits - 1) {
            ads->setBannerPosition(kBannerPosition);
            ads->showBanner(bannerId);
            co_return;
        }
        co_await engine::WaitForSecondsRealtime{kReadyPollSeconds};
        ++count;
    }
}

engine::Routine AdsServiceController::ShowInterstitialWhenReady() {
    int count = 0;
    for (;;) {
        // Fetched again after each wait instead of being held across it. Without a service the
        // request ends and neither callback is raised.
        engine::IAdvertisingService* ads = service();
        if (ads == nullptr) co_return;
        if (ads->isReady(interstitialId) || count > kMaxWaits - 1) {
            // Its opened and closed callbacks come through the listener too: the game pauses a run
            // that an interstitial covers.
            ads->addListener(engine::Ref<engine::IAdListener>(this));
            ads->show(interstitialId);
            co_return;
        }
        co_await engine::WaitForSecondsRealtime{kReadyPollSeconds};
        ++count;
    }
}

engine::Routine AdsServiceController::ShowRewardedVideoWhenReady() {
    int count = 0;
    for (;;) {
        engine::IAdvertisingService* ads = service();
        if (ads == nullptr) co_return;
        if (ads->isReady(rewaededVideoId) || count > kMaxWaits - 1) {
            // Registered before show, so that this object is already listening when the video's
            // started and finished events arrive.
            ads->addListener(engine::Ref<engine::IAdListener>(this));
            ads->show(rewaededVideoId);
            co_return;
        }
        co_await engine::WaitForSecondsRealtime{kReadyPollSeconds};
        ++count;
    }
}

// ---- Notifications ----

namespace {
/// Raises a copy: the callback may make a new request, which replaces the stored one.
void raise(const engine::Action& stored) {
    const engine::Action callback = stored; // NOLINT(performance-unnecessary-copy-initialization)
    callback();
}
} // namespace

void AdsServiceController::onAdReady(const std::string& /*placementId*/) {}

// Errors change nothing: an unready placement is shown anyway and the service reports the outcome.
void AdsServiceController::onAdError(const std::string& message) {
    engine::log().debug("ads: service error: {}", message);
}

// The tests are independent of each other: if two placements were given the same id, the callbacks
// of both would be raised.
void AdsServiceController::onAdStarted(const std::string& placementId) {
    if (placementId == rewaededVideoId) raise(_rewardVideoOpenedObservable);
    if (placementId == interstitialId) raise(_interstitialOpenedObservable);
    if (placementId == bannerId) raise(_bannerShowedObservable);
}

void AdsServiceController::onAdFinished(const std::string& placementId, engine::AdShowResult result) {
    // Taken together before any is raised: a closed callback that makes a new request must not
    // hand this video's reward to the new request's callback.
    const engine::Action rewardClosed = _rewardVideoClosedObservable;
    const engine::Action rewarded = _rewardVideoRewardedObservable;
    const engine::Action interstitialClosed = _interstitialClosedObservable;
    if (placementId == rewaededVideoId) {
        // A failed video gives the player a toast and raises neither the closed nor the rewarded
        // callback.
        if (result == engine::AdShowResult::Failed)
            Helpers::AndroidHelper::ShowAndroidToastMessage(services(), kVideoUnavailableToast);
        // A skipped video counts as closed but earns no reward. A finished one raises closed first
        // and rewarded second, so the reward callback can build on what the closed callback has
        // done.
        if (result == engine::AdShowResult::Skipped) {
            rewardClosed();
        } else if (result == engine::AdShowResult::Finished) {
            rewardClosed();
            rewarded();
        }
    }
    // Skipped and finished both count as closed for an interstitial; a failed one raises nothing
    // and shows no toast.
    if (placementId == interstitialId && result != engine::AdShowResult::Failed) interstitialClosed();
}

} // namespace Structure::CoreLayer::Controllers::Ads
