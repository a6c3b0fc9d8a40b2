#pragma once
// A stand-in for a real advertising service, close enough to one that every ad flow of the game
// can be tried by hand and by tests.
//
// What it guarantees:
// - initialize() takes a 7-digit game id; any other id is rejected with a logged error and the
//   service stays uninitialised (every show then fails).
// - Placements are set up at the service (banner, interstitial or rewarded). Each becomes ready a
//   configurable delay of real time after initialisation and again after each of its showings.
// - Interstitial and rewarded placements show as a full-screen overlay with a countdown and a
//   skip / close button; the banner is a strip at the bottom centre. The overlay follows real
//   time, so it plays while the game is paused (time scale 0), and it takes every pointer and key
//   input while it shows, as a full-screen ad covers a phone game.
// - Started and Finished(failed / skipped / finished) are posted and delivered to the listeners
//   from the engine frame, on the next frame at the latest, never from inside the call that
//   caused them. A listener is registered once however often it is added; listeners are held
//   weakly.
//
// The overlay is a screen canvas of the engine's own widgets in the persistent scene, built when
// the service is first used inside an engine; its driver component moves the service on by real
// time every frame. So the desktop renderer draws it like any other widget and headless runs play
// a video for its length in real time without a window. Tests and the autoplay bot can read what
// shows and press the close button (fullScreenAd(), closeFullScreenAd(), or the "AdCloseButton"
// widget).
//
// Modes: ready (placements ready after 0.2 s), slow (after 2 s), never-ready (never ready; shown
// anyway, a show reports failed), failing (placements report ready, every show reports failed at
// once and the banner never loads), uncapped (as ready, without the interstitial frequency cap).
//
// Frequency cap: as real services do, an interstitial placement is not offered again until
// `interstitialCapSeconds` of real time (90 s in every mode but uncapped) have passed since the
// last interstitial ended: isReady() says no and show() reports failed ("frequency capped").
// Rewarded videos are never capped: the player asks for them.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Services.h"
#include "engine/Widgets.h"

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
} // namespace engine

namespace platform::services {

enum class SimulatedAdMode { Ready, Slow, NeverReady, Failing, Uncapped };

/// "ready", "slow", "never-ready", "failing", "uncapped"; nullopt for any other text.
std::optional<SimulatedAdMode> simulatedAdModeFromName(std::string_view name);
const char* simulatedAdModeName(SimulatedAdMode mode);
/// The accepted names, in the order above (for command-line checks and messages).
const std::vector<std::string>& simulatedAdModeNames();

enum class AdPlacementKind { Banner, Interstitial, Rewarded };

struct SimulatedAdOptions {
    SimulatedAdMode mode = SimulatedAdMode::Ready;
    /// Real seconds from initialisation (and from the end of a showing) until a placement is ready.
    double readyDelay = 0.2;
    double interstitialSeconds = 5;
    /// The interstitial's skip button appears this long after it starts.
    double skipAfterSeconds = 2;
    /// A rewarded video can be closed at any time; closing it early counts as skipped.
    double rewardedSeconds = 8;
    /// Real seconds after an interstitial ends before any interstitial placement is offered
    /// again; 0 turns the cap off.
    double interstitialCapSeconds = 0;
    /// The placements set up at the service, by id.
    std::map<std::string, AdPlacementKind> placements;

    /// The delays of a mode with the game's placements ("roadblitzBanner1", "roadblitzInterstitial",
    /// "rewardedVideo" and the plain video "video"); the frequency cap is 90 s but in uncapped.
    static SimulatedAdOptions forMode(SimulatedAdMode mode);
};

class SimulatedAdService final : public engine::IAdvertisingService,
                                 public std::enable_shared_from_this<SimulatedAdService> {
public:
    static constexpr std::size_t kGameIdDigits = 7;
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    /// Make it through std::make_shared: the overlay's driver holds the service weakly. The overlay
    /// and its driver live in `engine` (which must outlive the service's use of it); without an
    /// engine there is no overlay and update() must be called directly.
    explicit SimulatedAdService(SimulatedAdOptions options, engine::Engine* engine = nullptr);
    ~SimulatedAdService() override;
    SimulatedAdService(const SimulatedAdService&) = delete;
    SimulatedAdService& operator=(const SimulatedAdService&) = delete;

    // engine::IAdvertisingService
    void initialize(const std::string& gameId, bool testMode) override;
    [[nodiscard]] bool isInitialized() const override { return initialized_; }
    [[nodiscard]] bool isReady(const std::string& placementId) const override;
    void show(const std::string& placementId) override;
    [[nodiscard]] bool isShowingFullScreen() const override { return showing_.has_value(); }
    void setBannerPosition(const std::string& position) override;
    void showBanner(const std::string& placementId) override;
    void hideBanner() override;
    void addListener(engine::Ref<engine::IAdListener> listener) override;
    void removeListener(engine::IAdListener* listener) override;

    /// Moves the service on by real time and delivers what it posted. The overlay's driver calls
    /// it once per frame; call it directly only where no engine runs.
    void update(double realSeconds);

    struct FullScreenAd {
        std::string placementId;
        AdPlacementKind kind;
        double elapsed; // real seconds since it started
        double length;
        bool closable; // the skip / close button can be pressed now
    };
    /// The full-screen placement showing now, if any.
    [[nodiscard]] std::optional<FullScreenAd> fullScreenAd() const;
    /// The banner placement showing now, if any.
    [[nodiscard]] std::optional<std::string> visibleBanner() const;
    /// What the skip / close button does: ends the showing as skipped. False when nothing shows
    /// or the interstitial cannot be skipped yet.
    bool closeFullScreenAd();

    [[nodiscard]] const SimulatedAdOptions& options() const { return options_; }
    [[nodiscard]] const std::string& bannerPosition() const { return bannerPosition_; }
    [[nodiscard]] std::size_t listenerCount() const;
    /// Real seconds the service has been moved on by.
    [[nodiscard]] double now() const { return now_; }

    /// The overlay's root object in the engine it was built in (tests), or nullptr.
    [[nodiscard]] engine::GameObject* overlay() const;

private:
    enum class EventKind { Ready, Error, Started, Finished };
    struct Event {
        EventKind kind;
        std::string id; // placement id, or the message of an error
        engine::AdShowResult result = engine::AdShowResult::Failed;
    };
    struct Placement {
        AdPlacementKind kind;
        double readyAt = kNever;
        bool announced = false; // onAdReady posted for the current readiness
    };
    struct Showing {
        std::string id;
        AdPlacementKind kind;
        double elapsed = 0;
        double length = 0;
    };

    void post(EventKind kind, std::string id, engine::AdShowResult result = engine::AdShowResult::Failed);
    void fail(const std::string& placementId, const std::string& why);
    void finishShowing(engine::AdShowResult result);
    void deliver();
    [[nodiscard]] const Placement* placement(const std::string& id) const;
    [[nodiscard]] double readyDelay() const;
    [[nodiscard]] bool capped(const Placement& p) const;
    void scheduleReady(Placement& p, double from);

    // The overlay in the engine.
    void ensureOverlay();
    void refreshOverlay();

    SimulatedAdOptions options_;
    std::map<std::string, Placement> placements_;
    bool initialized_ = false;
    double now_ = 0;
    std::string bannerPosition_ = "bottom center";
    std::optional<std::string> bannerWanted_; // asked for; shows once ready
    std::optional<std::string> bannerShown_;
    std::optional<Showing> showing_;
    double interstitialEndedAt_ = -kNever; // real time the last interstitial ended
    std::vector<Event> posted_;
    std::vector<engine::Ref<engine::IAdListener>> listeners_;

    engine::Engine* engine_ = nullptr; // the engine the overlay lives in
    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::GameObject> bannerObject_;
    engine::Ref<engine::Text> bannerText_;
    engine::Ref<engine::GameObject> fullScreenObject_;
    engine::Ref<engine::Text> titleText_;
    engine::Ref<engine::Text> subtitleText_;
    engine::Ref<engine::Text> countdownText_;
    engine::Ref<engine::ProgressBar> progress_;
    engine::Ref<engine::Button> closeButton_;
    engine::Ref<engine::Text> closeCaption_;
};

/// The service for a `--ads` mode name; throws std::invalid_argument naming the accepted modes.
std::shared_ptr<engine::IAdvertisingService> makeSimulatedAdService(const std::string& mode,
                                                                    engine::Engine& engine);

} // namespace platform::services
