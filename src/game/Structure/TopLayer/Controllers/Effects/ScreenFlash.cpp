/*
 * Drives the opacity of the image on its own object from a clock that the player's death resets.
 * The game is reached through the controller at the root of the hierarchy, and without one no
 * subscription is made. Flash can also be called directly.
 */
#include "Structure/TopLayer/Controllers/Effects/ScreenFlash.h"

#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"
#include "Structure/TopLayer/Controllers/GuiControllers/GuiMainController.h"

#include "engine/Fields.h"
#include "engine/Registry.h"
#include "engine/Time.h"
#include "engine/Widgets.h"

#include <algorithm>

namespace Structure::TopLayer::Controllers::Effects {

void registerScreenFlash(engine::ComponentRegistry& types) {
    types.add<ScreenFlash>("ScreenFlash");
}

void ScreenFlash::describe(engine::FieldVisitor& v) {
    v.field("peak", peak);
    v.field("seconds", seconds);
}

void ScreenFlash::onCreate() {
    // Keeps the authored opacity from covering the screen before the first update.
    if (auto* image = gameObject().getComponent<engine::Image>()) image->color.a = 0;
}

void ScreenFlash::onStart() {
    // Guards against a second subscription; the flag is set only once a game was found.
    if (_subscribed) return;
    auto* gui =
        gameObject().transform().root().gameObject().getComponent<GuiControllers::GuiMainController>();
    auto* game = gui != nullptr ? gui->GameFactory() : nullptr;
    if (game == nullptr) return;
    game->PlayerKilledObservable().add({this, &ScreenFlash::playerKilled});
    _subscribed = true;
}

void ScreenFlash::playerKilled(int /*reviveCount*/, bool /*adsRemoved*/, int /*costPerRevive*/) {
    Flash();
}

void ScreenFlash::Flash() {
    _elapsed = 0;
}

void ScreenFlash::onUpdate() {
    auto* image = gameObject().getComponent<engine::Image>();
    if (image == nullptr) return;
    if (_elapsed >= seconds) {
        image->color.a = 0;
        return;
    }
    const float left = 1 - static_cast<float>(_elapsed) / std::max(seconds, 1e-3f);
    // Squared for a fast drop: halfway through, the default peak of 0.85 is down to about 0.21.
    // The clock moves afterwards, so a new flash begins at the full peak.
    image->color.a = peak * left * left;
    _elapsed += engine::Time::unscaledDeltaTime();
}

} // namespace Structure::TopLayer::Controllers::Effects
