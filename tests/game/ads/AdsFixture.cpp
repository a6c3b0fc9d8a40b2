/*
 * Test doubles and setup for checking ad behaviour without a real ad network. The fake service
 * logs calls with the engine's real time and answers readiness from a set the test fills; showing
 * an ad triggers no callback, so the test plays the network's part by calling the notify methods.
 * The recording controller stands in one level higher, keeping request names and the callbacks it
 * was handed. The fixture prepares settings storage first, then a test installs the fake and loads
 * a scene object.
 */
#include "AdsFixture.h"

#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/CoreLayer/Entities/SettingsEntity.h"
#include "Structure/InfraStructureLayer/Database/RealmDatabase/SettingsRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"

#include "engine/Application.h"
#include "engine/Registry.h"

namespace ads_test {

namespace {
const engine::ComponentRegistration<RecordingAdController> kRecordingRegistration{"RecordingAdController"};

using Structure::CoreLayer::DatabaseServices::SettingsUpdateService;
using Structure::InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext;
} // namespace

// ---- FakeAdService ----

double FakeAdService::now() const {
    // Without an engine attached the time is -1, which marks calls logged before clockOf was set.
    return clockOf != nullptr ? clockOf->clock().realTime : -1;
}

void FakeAdService::initialize(const std::string& gameId, bool testMode) {
    initialized = true;
    testModeSeen = testMode;
    calls.push_back({now(), "initialize", gameId});
}

bool FakeAdService::isReady(const std::string& placementId) const {
    // Queries are logged too, even though the method is const, so tests can check when readiness
    // was polled.
    calls.push_back({now(), "isReady", placementId});
    return ready.count(placementId) != 0;
}

void FakeAdService::show(const std::string& placementId) {
    calls.push_back({now(), "show", placementId});
}

void FakeAdService::setBannerPosition(const std::string& position) {
    calls.push_back({now(), "setBannerPosition", position});
}

void FakeAdService::showBanner(const std::string& placementId) {
    calls.push_back({now(), "showBanner", placementId});
}

void FakeAdService::addListener(engine::Ref<engine::IAdListener> listener) {
    calls.push_back({now(), "addListener", ""});
    // The call is logged before this duplicate check: adding one listener twice gives two
    // "addListener" entries but a single entry in listeners, so it is notified once.
    for (const auto& l : listeners)
        if (l == listener) return;
    listeners.push_back(std::move(listener));
}

void FakeAdService::removeListener(engine::IAdListener* listener) {
    std::erase_if(listeners, [&](const auto& l) { return l.get() == listener; });
}

std::vector<ServiceCall> FakeAdService::callsOf(const std::string& what) const {
    std::vector<ServiceCall> out;
    for (const ServiceCall& c : calls)
        if (c.what == what) out.push_back(c);
    return out;
}

std::vector<double> FakeAdService::timesOf(const std::string& what, const std::string& argument) const {
    std::vector<double> out;
    for (const ServiceCall& c : calls)
        if (c.what == what && c.argument == argument) out.push_back(c.realTime);
    return out;
}

void FakeAdService::notifyStarted(const std::string& placementId) {
    // Iterates over a copy because a callback may add or remove listeners, which would invalidate
    // iterators into the live list. Changes made during a round take effect from the next one.
    for (const auto& l : std::vector(listeners))
        if (auto* p = l.get()) p->onAdStarted(placementId);
}

void FakeAdService::notifyFinished(const std::string& placementId, engine::AdShowResult result) {
    for (const auto& l : std::vector(listeners))
        if (auto* p = l.get()) p->onAdFinished(placementId, result);
}

// ---- RecordingAdController ----

void RecordingAdController::ShowBanner(const engine::Action& bannerShowed) {
    requests.push_back("banner");
    lastCallbacks = {bannerShowed};
}

void RecordingAdController::ShowInterstitial(const engine::Action& opened, const engine::Action& closed) {
    requests.push_back("interstitial");
    lastCallbacks = {opened, closed};
}

void RecordingAdController::ShowRewardVideo(const engine::Action& opened, const engine::Action& closed,
                                            const engine::Action& rewarded) {
    requests.push_back("reward");
    // Replaces the previous request's callbacks, while requests accumulates. Index 0 is opened, 1
    // closed, 2 rewarded; an interstitial request leaves only the first two.
    lastCallbacks = {opened, closed, rewarded};
}

// ---- AdsFixture ----

AdsFixture::AdsFixture(bool adsRemoved) : EngineFixture(ROADBLITZ_CONTENT_DIR) {
    engine::Application::setPersistentDataPath(data_.path());
    SqliteDataContext::createDataBase();
    Structure::InfraStructureLayer::Database::RealmDatabase::SettingsRepositorySqlite().Add(
        std::make_shared<Structure::CoreLayer::Entities::SettingsEntity>(1, 1, adsRemoved, 100, 0, 1));
}

AdsFixture::~AdsFixture() {
    // The destructor body runs before members and bases are destroyed, so the engine goes first.
    engine_.reset(); // scene objects go before the process state they might still use
}

std::shared_ptr<FakeAdService> AdsFixture::installFakeService() {
    auto fake = std::make_shared<FakeAdService>();
    // Non-owning pointer: the caller may keep the returned fake, but must not call its logging
    // methods once the engine is gone.
    fake->clockOf = &engine();
    engine().services().ads = fake;
    return fake;
}

engine::GameObject& AdsFixture::loadOne(const std::string& objectJson) {
    engine().loadSceneText(R"({ "objects": [ )" + objectJson + " ] }");
    std::vector<engine::GameObject*> roots = engine().activeScene().roots();
    if (!roots.empty()) return *roots.front();
    // An object that moved itself to the persistent scene on creation.
    return *engine().persistentScene().roots().back();
}

} // namespace ads_test
