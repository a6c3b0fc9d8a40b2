#pragma once
// The real level scene in a driven engine: the shipped content, a fresh data folder seeded by the
// scene's own launcher, and recording stand-ins for the toast, advertising and fatal-message
// services. Levels and coins are written through the update services and the scene is reloaded,
// the way a run after an earlier one would see them.

#include "EngineFixture.h"

#include "Structure/CoreLayer/DatabaseServices/GameTypeUpdateService.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/Globals.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/ProcessState.h"
#include "Structure/ServiceLayer/LandGame/SharedControllers/LandGameController.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/Widgets.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace controller_test {

using Structure::ServiceLayer::LandGame::SharedControllers::LandGameController;

class RecordingToast final : public engine::IToastService {
public:
    void show(const std::string& message, double /*seconds*/) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

/// Every placement is ready at once, so each request reaches show() in the frame it is made.
class RecordingAds final : public engine::IAdvertisingService {
public:
    void initialize(const std::string& /*gameId*/, bool /*testMode*/) override { initialized = true; }
    [[nodiscard]] bool isInitialized() const override { return initialized; }
    [[nodiscard]] bool isReady(const std::string& /*placementId*/) const override { return true; }
    void show(const std::string& placementId) override { shown.push_back(placementId); }
    [[nodiscard]] bool isShowingFullScreen() const override { return coveringScreen; }
    void setBannerPosition(const std::string& /*position*/) override {}
    void showBanner(const std::string& placementId) override { banners.push_back(placementId); }
    void hideBanner() override {}
    /// Registered once however often it is added, as the platform services do.
    void addListener(engine::Ref<engine::IAdListener> listener) override {
        for (const auto& l : listeners)
            if (l.get() == listener.get()) return;
        listeners.push_back(listener);
    }
    void removeListener(engine::IAdListener* /*listener*/) override {}

    [[nodiscard]] int shownCount(const std::string& placementId) const {
        int n = 0;
        for (const auto& s : shown)
            n += s == placementId ? 1 : 0;
        return n;
    }

    /// Tells the listeners that a shown placement started playing, as the service would.
    void start(const std::string& placementId) {
        const auto now = listeners;
        for (const auto& l : now)
            if (engine::IAdListener* listener = l.get()) listener->onAdStarted(placementId);
    }

    /// Tells the listeners how a shown placement ended, as the service would.
    void finish(const std::string& placementId, engine::AdShowResult result) {
        const auto now = listeners;
        for (const auto& l : now)
            if (engine::IAdListener* listener = l.get()) listener->onAdFinished(placementId, result);
    }

    bool initialized = false;
    bool coveringScreen = false; // a full-screen ad is on screen
    std::vector<engine::Ref<engine::IAdListener>> listeners;
    std::vector<std::string> shown;
    std::vector<std::string> banners;
};

class RecordingFatal final : public engine::IFatalMessage {
public:
    void show(const std::string& title, const std::string& details) override {
        messages.emplace_back(title, details);
    }
    std::vector<std::pair<std::string, std::string>> messages;
};

inline constexpr const char* kInterstitial = "roadblitzInterstitial";
inline constexpr const char* kRewardedVideo = "rewardedVideo";

class LevelSceneFixture : public ::testing::Test {
protected:
    LevelSceneFixture() {
        engine::Application::setPersistentDataPath(data_.path());
        engine_ = std::make_unique<engine::Engine>(engine::Engine::Options{ROADBLITZ_CONTENT_DIR});
        engine_->services().toast = toast_;
        engine_->services().ads = ads_;
        engine_->services().fatal = fatal_;
        process_->services() = &engine_->services(); // a failed save is told in this engine's toasts
        engine::Time::setTimeScale(1);
    }
    ~LevelSceneFixture() override {
        process_->services() = nullptr;
        engine_.reset();
    }

    /// Starts over as a new process would, on the same data folder: a fresh process state (no
    /// connection, no update services, nothing counted). The loaded scene stays.
    void ResetProcessState() { process_->Restart(); }

    /// Loads the level scene (a first load seeds the saved game), optionally with a stored level
    /// and coin count, and returns its controller. No frame has run yet.
    LandGameController& Load(int level = 1, int coins = -1) {
        engine_->loadSceneNow("level_1");
        if (level != 1 || coins >= 0) {
            Structure::CoreLayer::DatabaseServices::GameTypeUpdateService::GetInstance(1).UpdateLevel(level);
            if (coins >= 0) SetCoins(coins);
            engine_->loadSceneNow("level_1");
        }
        return Controller();
    }

    /// Loads and runs the first frame (the run is then paused on its start screen).
    LandGameController& Start(int level = 1, int coins = -1) {
        Load(level, coins);
        engine_->frame(1.0 / 60.0);
        return Controller();
    }

    /// Starts the run and drives until the car cruises at its regular speed (at most 10 s),
    /// indestructible so that nothing on the road ends it.
    Structure::CoreLayer::Interfaces::Objects::IPlayer& Cruise() {
        Start();
        Tap("StartBtn");
        auto& car = *Controller().Player();
        car.CanDestroy(false);
        for (int i = 0; i < 60 * 10 && car.CurrentSpeed() < car.RegularSpeed(); ++i)
            Frames(1);
        return car;
    }

    LandGameController& Controller() {
        auto* c = engine_->findObjectOfType<LandGameController>();
        if (c == nullptr) throw std::runtime_error("the level scene has no game controller");
        return *c;
    }

    static void SetCoins(int coins) {
        auto& settings = Structure::CoreLayer::DatabaseServices::SettingsUpdateService::GetInstance();
        const int now = settings.GetCoinsCounter();
        if (coins > now) settings.IncreaseCoins(coins - now);
        if (coins < now) settings.DecreaseCoins(now - coins);
    }
    static int Coins() {
        return Structure::CoreLayer::DatabaseServices::SettingsUpdateService::GetInstance().GetCoinsCounter();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->frame(1.0 / 60.0);
    }

    /// Taps the visible button on the object with this name.
    void Tap(const std::string& objectName) {
        engine::GameObject* o = engine_->find(objectName);
        ASSERT_NE(o, nullptr) << "no active object named " << objectName;
        auto* b = o->getComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << objectName << " has no button";
        b->press();
        b->release(true);
    }

    /// One column of row 1 of a table, read over a connection of its own.
    [[nodiscard]] double Stored(const std::string& table, const std::string& column) const {
        SQLite::Database db((data_.path() / "sqliteDatabase.db").string(), SQLite::OPEN_READONLY);
        return db.execAndGet("SELECT " + column + " FROM " + table + " WHERE Id = 1").getDouble();
    }

    testing_support::TempDir data_;
    std::optional<Structure::ProcessState> process_{std::in_place}; // fresh per test, outliving the engine
    std::shared_ptr<RecordingToast> toast_ = std::make_shared<RecordingToast>();
    std::shared_ptr<RecordingAds> ads_ = std::make_shared<RecordingAds>();
    std::shared_ptr<RecordingFatal> fatal_ = std::make_shared<RecordingFatal>();
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace controller_test
