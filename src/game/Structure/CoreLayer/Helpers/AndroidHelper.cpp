/*
 * Sends a toast, the invitation text or the store address to the engine's services, each of which
 * may be missing. Sharing and rating both fall back on the log and end in ShowAndroidToastMessage,
 * so the player gets an answer wherever a toast service exists.
 */
#include "Structure/CoreLayer/Helpers/AndroidHelper.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"

namespace Structure::CoreLayer::Helpers {

void registerAndroidHelper(engine::ComponentRegistry& types) {
    types.add<AndroidHelper>("AndroidHelper");
}

namespace {
constexpr double kShortToastSeconds = 2.0;
} // namespace

const std::string AndroidHelper::subject =
    "Hey I am playing this awesome new game called Roadblitz,do give it try and enjoy \n";
const std::string AndroidHelper::kRateThanks = "Thank you! The store page opens to rate the game";
const std::string AndroidHelper::body = "https://play.google.com/store/apps/details?id=com.roadblitz.game";

void AndroidHelper::ShowAndroidToastMessage(engine::Services& services, const std::string& message) {
    if (services.toast) services.toast->show(message, kShortToastSeconds); // else no screen to show it on
}

void AndroidHelper::showShareText(engine::Services& services) {
    const std::string text = shareText();
    // The clipboard counts only when it exists and accepts the text. Otherwise the full text goes
    // to the log and the toast carries just the address.
    if (services.clipboard && services.clipboard->setText(text)) {
        ShowAndroidToastMessage(services, "Invitation copied to the clipboard");
    } else {
        engine::log().info("share: {}", text);
        ShowAndroidToastMessage(services, "Share: " + body);
    }
}

void AndroidHelper::ShowRateWindow(engine::Services& services) {
    // A missing opener and one that reports failure end alike, and the early return keeps the
    // thanks for a page that was really asked for.
    if (!services.webLinks || !services.webLinks->open(body)) {
        engine::log().info("no web-link opener here; the store page is {}", body);
        ShowAndroidToastMessage(services, body);
        return;
    }
    // The store opens in another window, maybe behind this one: the game says what happened.
    ShowAndroidToastMessage(services, kRateThanks);
}

} // namespace Structure::CoreLayer::Helpers
