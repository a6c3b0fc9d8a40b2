#pragma once
// Three small services of the phone's system: a short toast, the share sheet with the invitation
// text, and the store listing page so the player can rate the game.
//
// Off the phone (this desktop build) they go to the engine's services: the toast overlay, the
// clipboard (the whole share text, with a toast saying so) and the system's web-link opener.

#include "engine/GameObject.h"
#include "engine/Services.h"

#include <string>

namespace Structure::CoreLayer::Helpers {

class AndroidHelper : public engine::Component {
public:
    /// The invitation; ends with a line feed.
    static const std::string subject;
    /// The store listing page of the game.
    static const std::string body;
    /// What the game says once the store page has been asked for (it may open behind the game).
    static const std::string kRateThanks;

    // Each reaches the system through the services of the caller's engine (the caller passes
    // services() of its component); a service that is missing shows nothing.
    static void ShowAndroidToastMessage(engine::Services& services, const std::string& message);
    static void showShareText(engine::Services& services);
    static void ShowRateWindow(engine::Services& services);

    /// What the share sheet carries as its text: the invitation, an empty line and the address.
    static std::string shareText() { return subject + "\n" + body; }
    /// The chooser title and the title extra of the share sheet.
    static constexpr const char* kChooserTitle = "Share Via";
    static constexpr const char* kTitleExtra = "TITLE";
};

} // namespace Structure::CoreLayer::Helpers
