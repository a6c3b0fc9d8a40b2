#pragma once
// What the game asks of the system around it, as small interfaces the platform implements and
// the app wires in. The defaults log what would have happened, so headless runs need nothing.

#include "engine/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A short message at the bottom of the screen (a phone's toast).
class IToastService {
public:
    virtual ~IToastService() = default;
    virtual void show(const std::string& message, double seconds) = 0;
};

class IClipboard {
public:
    virtual ~IClipboard() = default;
    /// Returns false when there is no clipboard.
    virtual bool setText(const std::string& text) = 0;
};

class IWebLinkOpener {
public:
    virtual ~IWebLinkOpener() = default;
    /// Opens the address with the system's opener; false when there is none or it failed.
    virtual bool open(const std::string& url) = 0;
};

/// A short buzz of the device's vibration motor, where it has one and the player leaves it on.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void vibrate(int milliseconds) = 0;
};

enum class AdShowResult { Failed, Skipped, Finished };

/// Told by the advertising service what happens to placements; called on the frame thread.
class IAdListener {
public:
    virtual ~IAdListener() = default;
    virtual void onAdReady(const std::string& placementId) = 0;
    virtual void onAdError(const std::string& message) = 0;
    virtual void onAdStarted(const std::string& placementId) = 0;
    virtual void onAdFinished(const std::string& placementId, AdShowResult result) = 0;
};

class IAdvertisingService {
public:
    virtual ~IAdvertisingService() = default;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    [[nodiscard]] virtual bool isInitialized() const = 0;
    [[nodiscard]] virtual bool isReady(const std::string& placementId) const = 0;
    /// Shows a full-screen placement (interstitial or rewarded video).
    virtual void show(const std::string& placementId) = 0;
    /// Whether a full-screen placement covers the game now, so nothing beneath it is seen. A
    /// service that cannot tell says no.
    [[nodiscard]] virtual bool isShowingFullScreen() const { return false; }
    virtual void setBannerPosition(const std::string& position) = 0; // "bottom center"
    /// Shows the banner placement at the set position.
    virtual void showBanner(const std::string& placementId) = 0;
    virtual void hideBanner() = 0;
    /// Listeners are held weakly: a destroyed listener is never called.
    virtual void addListener(Ref<IAdListener> listener) = 0;
    virtual void removeListener(IAdListener* listener) = 0;
};

/// Shown to the player when the game cannot go on (a saved game that cannot be opened).
class IFatalMessage {
public:
    virtual ~IFatalMessage() = default;
    virtual void show(const std::string& title, const std::string& details) = 0;
};

struct Services {
    std::shared_ptr<IToastService> toast;
    std::shared_ptr<IClipboard> clipboard;
    std::shared_ptr<IWebLinkOpener> webLinks;
    std::shared_ptr<IAdvertisingService> ads;
    std::shared_ptr<IFatalMessage> fatal;
    std::shared_ptr<IHaptics> haptics;
    /// Whether the game may end its own process. The app sets it where a program is quit from
    /// inside (the desktop); on a phone the system ends apps, so the game offers no way out.
    bool canQuit = false;
    /// Asks the runner to stop after the current frame; ignored where the game may not quit.
    void requestQuit() {
        if (canQuit) quitRequested = true;
    }
    /// Set by requestQuit(); the runners end their loop when they see it.
    bool quitRequested = false;
    /// Fills every missing service with a logging stand-in.
    void fillDefaults();
};

} // namespace engine
