#include "engine/Services.h"

#include "engine/Log.h"

namespace engine {

namespace {

class LoggingToast final : public IToastService {
public:
    void show(const std::string& message, double seconds) override {
        log().info("toast ({:.1f} s): {}", seconds, message);
    }
};

class NoClipboard final : public IClipboard {
public:
    bool setText(const std::string& text) override {
        log().info("clipboard: no clipboard here; dropped {} characters", text.size());
        return false;
    }
};

class NoWebLinks final : public IWebLinkOpener {
public:
    bool open(const std::string& url) override {
        log().info("web link not opened (no opener): {}", url);
        return false;
    }
};

class LoggingFatalMessage final : public IFatalMessage {
public:
    // Logs at error level and returns; it does not end the process.
    void show(const std::string& title, const std::string& details) override {
        log().error("{}: {}", title, details);
    }
};

/// No advertising at all: initialises, never has a placement ready and never calls a listener.
class NoAdvertising final : public IAdvertisingService {
public:
    // Counts as initialised from here on while isReady stays false: code waiting for start-up gets
    // past it and then finds no placement to show.
    void initialize(const std::string& gameId, bool testMode) override {
        initialized_ = true;
        log().info("ads: no advertising service (game id '{}', test mode {})", gameId, testMode);
    }
    [[nodiscard]] bool isInitialized() const override { return initialized_; }
    [[nodiscard]] bool isReady(const std::string& /*placementId*/) const override { return false; }
    // No onAdFinished follows, so a caller that needs a result has to ask isReady first.
    void show(const std::string& placementId) override {
        log().info("ads: '{}' not shown (no service)", placementId);
    }
    void setBannerPosition(const std::string& /*position*/) override {}
    void showBanner(const std::string& placementId) override {
        log().info("ads: banner '{}' not shown (no service)", placementId);
    }
    void hideBanner() override {}
    // The reference is dropped at once, which leaves removeListener nothing to undo.
    void addListener(Ref<IAdListener> /*listener*/) override {}
    void removeListener(IAdListener* /*listener*/) override {}

private:
    bool initialized_ = false;
};

/// Where there is no vibration motor (the desktop, headless runs) a buzz is nothing.
class NoHaptics final : public IHaptics {
public:
    void vibrate(int /*milliseconds*/) override {}
};

} // namespace

// A second call changes nothing, since every pointer is set by then.
void Services::fillDefaults() {
    if (!toast) toast = std::make_shared<LoggingToast>();
    if (!clipboard) clipboard = std::make_shared<NoClipboard>();
    if (!webLinks) webLinks = std::make_shared<NoWebLinks>();
    if (!ads) ads = std::make_shared<NoAdvertising>();
    if (!fatal) fatal = std::make_shared<LoggingFatalMessage>();
    if (!haptics) haptics = std::make_shared<NoHaptics>();
}

} // namespace engine
