/*
 * Simulates an advertising service: placements load after a delay, one full-screen ad plays at a
 * time, and a banner can be on display beside it. Calls change the state at once but only queue
 * their events; update() advances the clock, announces loaded placements, ends the running ad and
 * then delivers the queue to the listeners. A driver component on the overlay calls update() once
 * per frame, so the overlay is also what keeps time moving. The overlay holds no state of its own:
 * refreshOverlay() redraws it from the service's fields. initialize() has to succeed before
 * anything can be shown.
 */
#include "platform/services/SimulatedAdService.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace platform::services {

namespace {

// Slack for time comparisons. The clock is a sum of frame steps, and rounding could leave it a
// hair below a limit, which would put the event off by a frame.
constexpr double kEpsilon = 1e-9;
/// Real services show an interstitial at most about once every minute or two.
constexpr double kDefaultInterstitialCap = 90;

/// Keys the game binds to its buttons. While a full-screen ad shows its backdrop takes them all,
/// so no key reaches the game underneath.
const std::vector<std::string> kSwallowedKeys = {"Left", "Right", "Up",    "Down",     "A",      "D",
                                                 "W",    "S",     "Space", "Enter",    "Escape", "Backspace",
                                                 "P",    "M",     "Tab",   "FocusLost"};

struct ModeInfo {
    SimulatedAdMode mode;
    const char* name;
};
// The one table behind parsing, naming and listing the modes; its order is the order in which
// accepted names are listed.
constexpr ModeInfo kModes[] = {{SimulatedAdMode::Ready, "ready"},
                               {SimulatedAdMode::Slow, "slow"},
                               {SimulatedAdMode::NeverReady, "never-ready"},
                               {SimulatedAdMode::Failing, "failing"},
                               {SimulatedAdMode::Uncapped, "uncapped"}};

const char* resultName(engine::AdShowResult r) {
    switch (r) {
    case engine::AdShowResult::Failed:
        return "failed";
    case engine::AdShowResult::Skipped:
        return "skipped";
    case engine::AdShowResult::Finished:
        return "finished";
    }
    return "?";
}

bool isGameId(const std::string& id) {
    // isdigit is undefined for negative values, which a plain char may hold, hence the cast.
    return id.size() == SimulatedAdService::kGameIdDigits && std::all_of(id.begin(), id.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) != 0;
           });
}

int secondsLeft(double seconds) {
    // Rounds up, so a countdown shows 1 until the end: 3.2 gives 4. The slack keeps 3.0000000001
    // from showing as 4, and past the end it stays at 0.
    return std::max(0, int(std::ceil(seconds - kEpsilon)));
}

/// Moves the service on by the engine's real time once per frame and carries the close button's
/// clicks to it. Lives with the overlay in the persistent scene.
class SimulatedAdDriver final : public engine::Component {
public:
    // The reference is weak because the scene owns this component: a strong one would keep the
    // service alive, and its destructor, which removes the overlay, would not run.
    explicit SimulatedAdDriver(std::weak_ptr<SimulatedAdService> service) : service_(std::move(service)) {}

    // Starting from the current time keeps the first step from covering all the time before the
    // overlay existed.
    void onCreate() override { last_ = clock().realTime; }
    void onUpdate() override {
        const double now = clock().realTime;
        const double step = now - last_;
        last_ = now;
        // Holding the service keeps it alive through the listeners it calls.
        if (auto service = service_.lock()) service->update(step);
    }
    void closeClicked() {
        // The service checks for itself whether the ad may be closed yet, so a click that comes
        // too early has no effect.
        if (auto service = service_.lock()) service->closeFullScreenAd();
    }

private:
    std::weak_ptr<SimulatedAdService> service_;
    double last_ = 0;
};

engine::GameObject& child(engine::GameObject& parent, const char* name) {
    return parent.addChild(std::make_unique<engine::GameObject>(name));
}

// Returns the widget it was given, with its own type, so that placing can be nested inside the
// calls that create or store it.
template <class W>
W& place(W& w, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 offset, glm::vec2 size) {
    w.anchorMin = anchorMin;
    w.anchorMax = anchorMax;
    w.pivot = pivot;
    w.offset = offset;
    w.size = size;
    return w;
}

engine::Text& text(engine::GameObject& o, float fontSize, engine::Color color, bool bold) {
    auto& t = o.addComponent<engine::Text>();
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    // Labels stay out of pointer hits, so a caption does not take the press from the button under
    // it.
    t.raycastTarget = false;
    return t;
}

} // namespace

// ---- Modes and options ----

std::optional<SimulatedAdMode> simulatedAdModeFromName(std::string_view name) {
    // The match is exact, including case; an unknown name gives nullopt, which
    // makeSimulatedAdService turns into an exception.
    for (const ModeInfo& m : kModes)
        if (name == m.name) return m.mode;
    return std::nullopt;
}

const char* simulatedAdModeName(SimulatedAdMode mode) {
    for (const ModeInfo& m : kModes)
        if (m.mode == mode) return m.name;
    return "?";
}

const std::vector<std::string>& simulatedAdModeNames() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const ModeInfo& m : kModes)
            out.emplace_back(m.name);
        return out;
    }();
    return names;
}

SimulatedAdOptions SimulatedAdOptions::forMode(SimulatedAdMode mode) {
    SimulatedAdOptions o;
    o.mode = mode;
    // In never-ready mode this delay has no effect, because readyDelay() answers kNever there.
    o.readyDelay = mode == SimulatedAdMode::Slow ? 2.0 : 0.2;
    // Zero switches the cap off, since capped() asks for a positive length.
    o.interstitialCapSeconds = mode == SimulatedAdMode::Uncapped ? 0.0 : kDefaultInterstitialCap;
    // The placements of the game as set up at the service.
    o.placements = {{"roadblitzBanner1", AdPlacementKind::Banner},
                    {"roadblitzInterstitial", AdPlacementKind::Interstitial},
                    {"rewardedVideo", AdPlacementKind::Rewarded},
                    {"video", AdPlacementKind::Interstitial}};
    return o;
}

std::shared_ptr<engine::IAdvertisingService> makeSimulatedAdService(const std::string& mode,
                                                                    engine::Engine& engine) {
    const auto m = simulatedAdModeFromName(mode);
    if (!m) {
        // The message names the choices, for example: unknown ads mode 'fast' (accepted: ready,
        // slow, never-ready, failing, uncapped).
        std::string accepted;
        for (const std::string& n : simulatedAdModeNames())
            accepted += (accepted.empty() ? "" : ", ") + n;
        throw std::invalid_argument(fmt::format("unknown ads mode '{}' (accepted: {})", mode, accepted));
    }
    // It has to be a shared_ptr made this way, because ensureOverlay() takes a weak reference to
    // the service for the driver.
    return std::make_shared<SimulatedAdService>(SimulatedAdOptions::forMode(*m), &engine);
}

// ---- The service ----

SimulatedAdService::SimulatedAdService(SimulatedAdOptions options, engine::Engine* engine)
    : options_(std::move(options)), engine_(engine) {
    for (const auto& [id, kind] : options_.placements)
        placements_.emplace(id, Placement{kind});
}

SimulatedAdService::~SimulatedAdService() {
    // An overlay exists only if there was an engine to build it in, so engine_ needs no test of
    // its own. That engine must still be alive here.
    if (engine::GameObject* o = overlay_.get()) engine_->destroy(o);
}

double SimulatedAdService::readyDelay() const {
    // A negative delay counts as zero.
    return options_.mode == SimulatedAdMode::NeverReady ? kNever : std::max(0.0, options_.readyDelay);
}

// Starts a load at the given time. Clearing the flag lets update() post Ready again once this load
// is done.
void SimulatedAdService::scheduleReady(Placement& p, double from) {
    p.readyAt = from + readyDelay();
    p.announced = false;
}

const SimulatedAdService::Placement* SimulatedAdService::placement(const std::string& id) const {
    auto it = placements_.find(id);
    return it == placements_.end() ? nullptr : &it->second;
}

void SimulatedAdService::initialize(const std::string& gameId, bool testMode) {
    if (initialized_) {
        engine::log().info("ads: already initialised; the call with game id '{}' is ignored", gameId);
        return;
    }
    // A bad id leaves the service uninitialised, so a later call with a good one can still
    // succeed.
    if (!isGameId(gameId)) {
        const std::string why =
            fmt::format("game id '{}' is not a {}-digit decimal number; ads stay off", gameId, kGameIdDigits);
        engine::log().error("ads: {}", why);
        post(EventKind::Error, why);
        return;
    }
    initialized_ = true;
    // Loading starts now, not at construction: initialising at time 5 with a delay of 0.2 makes
    // the placements ready at 5.2.
    for (auto& [id, p] : placements_)
        scheduleReady(p, now_);
    engine::log().info("ads: simulated service initialised (game id {}, test mode {}, mode {})", gameId,
                       testMode, simulatedAdModeName(options_.mode));
    ensureOverlay();
}

// The cap is shared by all interstitial placements and runs from the end of the last one: ended at
// 100 with a cap of 90, the next may show from 190. Banners and rewarded ads are exempt.
bool SimulatedAdService::capped(const Placement& p) const {
    return p.kind == AdPlacementKind::Interstitial && options_.interstitialCapSeconds > 0 &&
           now_ + kEpsilon < interstitialEndedAt_ + options_.interstitialCapSeconds;
}

bool SimulatedAdService::isReady(const std::string& placementId) const {
    const Placement* p = placement(placementId);
    // True means loaded and not capped, no more: in failing mode a placement becomes ready and
    // show() still refuses it.
    return initialized_ && p != nullptr && now_ + kEpsilon >= p->readyAt && !capped(*p);
}

void SimulatedAdService::post(EventKind kind, std::string id, engine::AdShowResult result) {
    // Queuing keeps listeners from being called in the middle of a state change; deliver() sends
    // the events in the order they were posted.
    posted_.push_back({kind, std::move(id), result});
}

// A refused show() posts both an error and a Finished event with Failed, so game code waiting for
// the outcome gets one either way.
void SimulatedAdService::fail(const std::string& placementId, const std::string& why) {
    engine::log().info("ads: '{}' not shown: {}", placementId, why);
    post(EventKind::Error, fmt::format("'{}': {}", placementId, why));
    post(EventKind::Finished, placementId, engine::AdShowResult::Failed);
}

void SimulatedAdService::show(const std::string& placementId) {
    // Comes before the checks because the overlay carries the driver: without it, the events of a
    // refused call would wait for someone else to call update().
    ensureOverlay();
    auto it = placements_.find(placementId);
    if (!initialized_) return fail(placementId, "the service is not initialised");
    if (it == placements_.end()) return fail(placementId, "no such placement is set up");
    Placement& p = it->second;
    if (p.kind == AdPlacementKind::Banner)
        return fail(placementId, "a banner placement is shown with showBanner");
    if (showing_) return fail(placementId, fmt::format("'{}' is showing", showing_->id));
    if (options_.mode == SimulatedAdMode::Failing) return fail(placementId, "the ad could not be played");
    // Tested before isReady(), which is also false for a capped placement and would hide the more
    // exact reason.
    if (capped(p)) return fail(placementId, "frequency capped");
    if (!isReady(placementId)) return fail(placementId, "it is not ready");

    p.readyAt = kNever; // used up; loads again after this showing
    p.announced = false;
    const double length =
        p.kind == AdPlacementKind::Rewarded ? options_.rewardedSeconds : options_.interstitialSeconds;
    // A length of zero or less ends at the next update, with Started and Finished delivered
    // together in that order.
    showing_ = Showing{placementId, p.kind, 0, std::max(0.0, length)};
    engine::log().info("ads: showing '{}' for {:.1f} s", placementId, showing_->length);
    post(EventKind::Started, placementId);
    refreshOverlay();
}

void SimulatedAdService::setBannerPosition(const std::string& position) {
    // An unknown position changes nothing; an accepted one moves a visible banner at once.
    if (position != "bottom center" && position != "top center") {
        engine::log().warn("ads: banner position '{}' is not offered; the banner stays at the {}", position,
                           bannerPosition_);
        return;
    }
    bannerPosition_ = position;
    refreshOverlay();
}

void SimulatedAdService::showBanner(const std::string& placementId) {
    ensureOverlay();
    const Placement* p = placement(placementId);
    if (!initialized_ || p == nullptr || p->kind != AdPlacementKind::Banner) {
        const std::string why = !initialized_  ? "the service is not initialised"
                                : p == nullptr ? "no such placement is set up"
                                               : "it is not a banner placement";
        engine::log().info("ads: banner '{}' not shown: {}", placementId, why);
        post(EventKind::Error, fmt::format("banner '{}': {}", placementId, why));
        return;
    }
    // Returns before the request is recorded, so a refused banner does not turn up later.
    if (options_.mode == SimulatedAdMode::Failing) {
        engine::log().info("ads: banner '{}' not shown: no ad to fill it", placementId);
        post(EventKind::Error, fmt::format("banner '{}': no ad to fill it", placementId));
        return;
    }
    // Asking again for the banner already on display posts no second Started.
    if (bannerShown_ == placementId) return;
    // The old banner goes first, so while a new one is still loading none is shown. bannerWanted_
    // holds the request, bannerShown_ what is really visible.
    bannerShown_.reset();
    bannerWanted_ = placementId;
    // Showing a banner does not use up its load, unlike show(), so a hidden banner can come back
    // at once.
    if (isReady(placementId)) {
        bannerShown_ = placementId;
        engine::log().info("ads: banner '{}' shows at the {}", placementId, bannerPosition_);
        post(EventKind::Started, placementId);
    } else {
        // A banner asked for early shows as soon as it has loaded, as a real one does.
        post(EventKind::Error,
             fmt::format("banner '{}' is not loaded yet; it shows once it is", placementId));
    }
    refreshOverlay();
}

void SimulatedAdService::hideBanner() {
    // The request has to go as well, or update() would bring the banner straight back. No event is
    // posted.
    bannerWanted_.reset();
    bannerShown_.reset();
    refreshOverlay();
}

void SimulatedAdService::addListener(engine::Ref<engine::IAdListener> listener) {
    if (!listener) return;
    // References to destroyed listeners read as empty; dropping them here keeps the list from
    // growing with dead entries.
    std::erase_if(listeners_, [](const auto& l) { return !l; });
    for (const auto& l : listeners_)
        if (l == listener) return; // registered once, however often it is added
    listeners_.push_back(std::move(listener));
}

void SimulatedAdService::removeListener(engine::IAdListener* listener) {
    // This also works from inside a listener's callback: deliver() looks each listener up in this
    // list before calling it.
    std::erase_if(listeners_, [&](const auto& l) { return !l || l.get() == listener; });
}

// Counts the live listeners; dead references may stay in the list until the next add, remove or
// delivery.
std::size_t SimulatedAdService::listenerCount() const {
    return std::size_t(
        std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return bool(l); }));
}

void SimulatedAdService::update(double realSeconds) {
    // A negative step counts as zero, so the clock never runs backwards.
    const double step = std::max(0.0, realSeconds);
    now_ += step;
    if (initialized_) {
        for (auto& [id, p] : placements_) {
            // Each load is announced once. For an interstitial the cap delays this too: one that
            // ended at 100 has loaded again by 100.2, but with a cap of 90 its Ready comes at 190.
            if (!p.announced && isReady(id)) {
                p.announced = true;
                post(EventKind::Ready, id);
            }
        }
        // Placed after the loop so that a banner's Ready goes out before its Started when both
        // fall in the same update.
        if (bannerWanted_ && !bannerShown_ && isReady(*bannerWanted_)) {
            bannerShown_ = bannerWanted_;
            engine::log().info("ads: banner '{}' loaded; it shows at the {}", *bannerShown_, bannerPosition_);
            post(EventKind::Started, *bannerShown_);
        }
    }
    if (showing_) {
        showing_->elapsed += step;
        if (showing_->elapsed + kEpsilon >= showing_->length) finishShowing(engine::AdShowResult::Finished);
    }
    // Delivery comes after all state changes, so events of this step reach listeners in the same
    // update, and they see the state as it is after the step. The refresh then brings the
    // countdown up to date.
    deliver();
    refreshOverlay();
}

void SimulatedAdService::finishShowing(engine::AdShowResult result) {
    if (!showing_) return;
    // Copies are needed because the reset below destroys the values they come from.
    const std::string id = showing_->id;
    const AdPlacementKind kind = showing_->kind;
    showing_.reset();
    // A skipped interstitial starts the cap just like one that ran to its end.
    if (kind == AdPlacementKind::Interstitial) interstitialEndedAt_ = now_;
    // The next load begins at the end of the showing, since show() had set the ready time to
    // kNever.
    if (auto it = placements_.find(id); it != placements_.end()) scheduleReady(it->second, now_);
    engine::log().info("ads: '{}' ended: {}", id, resultName(result));
    post(EventKind::Finished, id, result);
    refreshOverlay();
}

std::optional<SimulatedAdService::FullScreenAd> SimulatedAdService::fullScreenAd() const {
    if (!showing_) return std::nullopt;
    // A rewarded ad may be closed at any moment, at the price of a Skipped result; an interstitial
    // has to run for skipAfterSeconds first.
    const bool closable = showing_->kind == AdPlacementKind::Rewarded ||
                          showing_->elapsed + kEpsilon >= options_.skipAfterSeconds;
    return FullScreenAd{showing_->id, showing_->kind, showing_->elapsed, showing_->length, closable};
}

std::optional<std::string> SimulatedAdService::visibleBanner() const {
    return bannerShown_;
}

bool SimulatedAdService::closeFullScreenAd() {
    const auto ad = fullScreenAd();
    if (!ad || !ad->closable) return false;
    finishShowing(engine::AdShowResult::Skipped);
    return true;
}

void SimulatedAdService::deliver() {
    if (posted_.empty()) return;
    std::vector<Event> events;
    events.swap(posted_); // what listeners post meanwhile goes out at the next update
    std::erase_if(listeners_, [](const auto& l) { return !l; });
    // Listeners may add or remove others while being called, which would invalidate a loop over
    // the member itself. One added during this round hears nothing of it.
    const std::vector<engine::Ref<engine::IAdListener>> listeners = listeners_;
    for (const Event& e : events) {
        for (const auto& ref : listeners) {
            engine::IAdListener* l = ref.get();
            // Destroyed or removed by an earlier call of this round: not told any more.
            if (l == nullptr || std::find(listeners_.begin(), listeners_.end(), ref) == listeners_.end())
                continue;
            try {
                switch (e.kind) {
                case EventKind::Ready:
                    l->onAdReady(e.id);
                    break;
                case EventKind::Error:
                    // For errors the id field carries the whole message rather than a placement
                    // id.
                    l->onAdError(e.id);
                    break;
                case EventKind::Started:
                    l->onAdStarted(e.id);
                    break;
                case EventKind::Finished:
                    l->onAdFinished(e.id, e.result);
                    break;
                }
            } catch (const std::exception& ex) {
                // One faulty listener must not keep the others from hearing the outcome.
                engine::log().error("ads: a listener failed: {}", ex.what());
            }
        }
    }
}

// ---- The overlay ----

engine::GameObject* SimulatedAdService::overlay() const {
    return overlay_.get();
}

void SimulatedAdService::ensureOverlay() {
    // The reference turns empty if the overlay is destroyed, so a later call builds a new one.
    // Without an engine the service runs undisplayed, and its owner has to call update().
    if (overlay_ || engine_ == nullptr) return;
    // This is empty until a shared_ptr owns the service, which is why the constructor cannot build
    // the overlay.
    std::weak_ptr<SimulatedAdService> self = weak_from_this();
    if (self.expired()) {
        engine::log().error(
            "ads: the simulated service was not made with std::make_shared; it has no overlay");
        return;
    }
    engine::Engine& e = *engine_;
    engine::GameObject& root = e.createObject("AdOverlay");
    // The driver lives on this object; if a scene change removed it, the service's clock would
    // stop.
    e.dontDestroyOnLoad(root);
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.sortOrder = 1000000; // above every canvas of the game
    // On the root, because the banner and the full-screen part are switched off while they have
    // nothing to show.
    auto& driver = root.addComponent<SimulatedAdDriver>(self);

    // The banner strip: 320 x 50 density-independent pixels on a 1080-wide reference screen.
    engine::GameObject& banner = child(root, "AdBanner");
    banner.setActive(false);
    // 840 x 130 is 320 x 50 enlarged about 2.6 times.
    auto& strip =
        place(banner.addComponent<engine::Panel>(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {840, 130});
    strip.color = {0.96f, 0.96f, 0.92f, 1};
    engine::GameObject& bannerCaption = child(banner, "AdBannerText");
    bannerText_.reset(&place(text(bannerCaption, 34, {0.15f, 0.15f, 0.2f, 1}, false), {0, 0}, {1, 1},
                             {0.5f, 0.5f}, {0, 0}, {0, 0}));

    // The full-screen placement: a backdrop that takes every pointer and key input.
    engine::GameObject& screen = child(root, "AdFullScreen");
    screen.setActive(false);
    auto& backdrop =
        place(screen.addComponent<engine::Button>(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    backdrop.color = {0.05f, 0.06f, 0.1f, 1};
    // Button tints multiply the colour, so white leaves the backdrop unchanged under the pointer.
    backdrop.hoveredColor = backdrop.pressedColor = {1, 1, 1, 1};
    // The list includes "FocusLost", the key sendFocusLost() queues, so leaving the window during
    // an ad is swallowed as well.
    backdrop.keys = kSwallowedKeys;

    engine::GameObject& title = child(screen, "AdTitle");
    titleText_.reset(&place(text(title, 84, {1, 1, 1, 1}, true), {0, 0.37f}, {1, 0.37f}, {0.5f, 0.5f}, {0, 0},
                            {-120, 140}));
    engine::GameObject& subtitle = child(screen, "AdSubtitle");
    subtitleText_.reset(&place(text(subtitle, 36, {0.7f, 0.72f, 0.8f, 1}, false), {0, 0.43f}, {1, 0.43f},
                               {0.5f, 0.5f}, {0, 0}, {-120, 80}));
    engine::GameObject& countdown = child(screen, "AdCountdown");
    countdownText_.reset(&place(text(countdown, 44, {0.85f, 0.85f, 0.9f, 1}, false), {0, 0}, {0, 0}, {0, 0},
                                {40, 60}, {520, 100}));
    countdownText_->align = engine::Text::Align::Left;
    engine::GameObject& bar = child(screen, "AdProgress");
    auto& progress =
        place(bar.addComponent<engine::ProgressBar>(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -120}, {-160, 24});
    progress.fillColor = {1, 0.8f, 0.2f, 1};
    progress.backgroundColor = {1, 1, 1, 0.2f};
    progress.raycastTarget = false;
    progress_.reset(&progress);

    engine::GameObject& close = child(screen, "AdCloseButton");
    auto& button = place(close.addComponent<engine::Button>(), {1, 0}, {1, 0}, {1, 0}, {-40, 60}, {280, 110});
    button.color = {0.92f, 0.92f, 0.95f, 1};
    button.cornerRadius = 55;
    button.keys = {"Escape"};
    // The lambda holds a bare pointer to the driver, which sits on the root above this button; the
    // action is tracked against that same driver.
    button.onClick.add(engine::Action::tracked(&driver, [d = &driver] { d->closeClicked(); }));
    closeButton_.reset(&button);
    engine::GameObject& caption = child(close, "AdCloseCaption");
    closeCaption_.reset(&place(text(caption, 40, {0.1f, 0.1f, 0.15f, 1}, true), {0, 0}, {1, 1}, {0.5f, 0.5f},
                               {0, 0}, {0, 0}));

    // Has to be set before the refresh below, which returns at once while it is empty. That
    // refresh makes an overlay rebuilt during an ad show it straight away.
    overlay_.reset(&root);
    bannerObject_.reset(&banner);
    fullScreenObject_.reset(&screen);
    refreshOverlay();
}

void SimulatedAdService::refreshOverlay() {
    if (!overlay_) return;
    if (engine::GameObject* banner = bannerObject_.get()) {
        if (auto* strip = banner->getComponent<engine::Panel>()) {
            // 0 is the top edge and 1 the bottom. Anchor and pivot share the value, so the strip
            // lies against the edge on the inside.
            const float y = bannerPosition_ == "top center" ? 0.0f : 1.0f;
            strip->anchorMin = strip->anchorMax = strip->pivot = {0.5f, y};
        }
        // With no banner shown the old caption stays, unseen, because the object is switched off
        // just below.
        if (engine::Text* t = bannerText_.get(); t != nullptr && bannerShown_)
            t->setText(fmt::format("Advertisement  ·  {}", *bannerShown_));
        banner->setActive(bannerShown_.has_value());
    }
    engine::GameObject* screen = fullScreenObject_.get();
    if (screen == nullptr) return;
    const auto ad = fullScreenAd();
    if (ad) {
        const bool rewarded = ad->kind == AdPlacementKind::Rewarded;
        // With a length of 5 and 1.2 seconds elapsed, 3.8 are left and the display reads 4.
        const int left = secondsLeft(ad->length - ad->elapsed);
        if (engine::Text* t = titleText_.get()) t->setText(rewarded ? "Rewarded video" : "Advertisement");
        if (engine::Text* t = subtitleText_.get())
            t->setText(fmt::format("{}  ·  simulated", ad->placementId));
        if (engine::Text* t = countdownText_.get())
            t->setText(rewarded ? fmt::format("Reward in {}", left) : fmt::format("Ad ends in {}", left));
        // In percent: 3 of 15 seconds gives 20. A zero length counts as full, which avoids the
        // division.
        if (engine::ProgressBar* p = progress_.get())
            p->setValue(ad->length > 0 ? float(100 * ad->elapsed / ad->length) : 100.0f);
        // While it cannot be used, the button is drawn at half opacity by widgetColor().
        if (engine::Button* b = closeButton_.get()) b->interactable = ad->closable;
        if (engine::Text* t = closeCaption_.get()) {
            // An interstitial's caption counts down to the moment it may be skipped: with a limit
            // of 5 seconds and 1.5 elapsed it reads "Skip in 4".
            if (rewarded)
                t->setText("Close");
            else if (ad->closable)
                t->setText("Skip");
            else
                t->setText(fmt::format("Skip in {}", secondsLeft(options_.skipAfterSeconds - ad->elapsed)));
        }
    }
    screen->setActive(ad.has_value());
}

} // namespace platform::services
