/*
 * Puts an error message over everything else on screen, built from engine objects at the moment it
 * is shown. The text is settled first and optionally echoed to stderr, then a root object with its
 * own canvas receives a backdrop, a heading, the details and up to two buttons. The click handlers
 * run after `show` has returned, so they hold copies, an engine pointer or checked references, and
 * none of them captures the `FatalScreen` itself.
 */
#include "FatalScreen.h"

#include "Structure/StartupReport.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"

#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace app {

namespace {
engine::GameObject& child(engine::GameObject& parent, const std::string& name) {
    auto& o = parent.addChild(std::make_unique<engine::GameObject>(name));
    return o;
}

/// A button under `parent` at its centre height `y` (of the screen), with a bold caption filling it.
engine::Button& captionedButton(engine::GameObject& parent, const std::string& name, float y, glm::vec2 size,
                                engine::Color color, std::vector<std::string> keys, float fontSize,
                                engine::Color captionColor, const std::string& text) {
    auto& object = child(parent, name);
    auto& button = object.addComponent<engine::Button>();
    button.anchorMin = button.anchorMax = {0.5f, y};
    button.size = size;
    button.color = color;
    // Half the height rounds the short ends completely: a button 130 high gets a radius of 65.
    button.cornerRadius = size.y / 2;
    button.keys = std::move(keys);
    auto& caption = child(object, "Caption").addComponent<engine::Text>();
    caption.anchorMin = {0, 0};
    caption.anchorMax = {1, 1};
    caption.size = {0, 0};
    caption.fontSize = fontSize;
    caption.bold = true;
    caption.color = captionColor;
    caption.text = text;
    // The caption covers the whole button, so it must not take pointer hits meant for the button
    // beneath it.
    caption.raycastTarget = false;
    return button;
}
} // namespace

void FatalScreen::show(const std::string& title, const std::string& givenDetails) {
    shown_ = true;
    // Only a save the game cannot open takes this advice: a save in use or broken content needs other.
    const bool unopenedSave = title == Structure::kSaveNotOpenedTitle;
    // The advice is added after a blank line only when there is no restore offer and the advice
    // isn't empty; otherwise the details stay as given.
    const std::string details =
        unopenedSave && !offer_ && !advice_.empty() ? givenDetails + "\n\n" + advice_ : givenDetails;
    if (print_) {
        std::cerr << "roadblitz: " << title << "\n" << details << "\n";
        if (offer_) std::cerr << "A backup of your last good save exists: --restore-backup puts it back.\n";
    }
    auto& e = engine_;
    engine::GameObject& root = e.createObject("FatalMessage");
    // Keeps the message up if the scene changes beneath it.
    e.dontDestroyOnLoad(root);
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.sortOrder = 10000; // over the game's own screens and the ad overlay

    auto& backdrop = child(root, "Backdrop").addComponent<engine::Panel>();
    backdrop.anchorMin = {0, 0};
    backdrop.anchorMax = {1, 1};
    backdrop.size = {0, 0};
    backdrop.color = {0.08f, 0.09f, 0.12f, 0.96f};

    auto& heading = child(root, "Title").addComponent<engine::Text>();
    heading.anchorMin = heading.anchorMax = {0.5f, 0.35f};
    heading.size = {960, 200};
    heading.fontSize = 64;
    heading.bold = true;
    heading.color = {1, 0.82f, 0.35f, 1};
    heading.text = title;

    auto& body = child(root, "Details").addComponent<engine::Text>();
    body.anchorMin = body.anchorMax = {0.5f, 0.55f};
    body.size = {960, 600};
    body.fontSize = 40;
    body.color = {0.92f, 0.92f, 0.95f, 1};
    body.text = details;

    // Always a way out where the game can quit itself (a page is closed by the browser instead).
    if (e.services().canQuit) {
        auto& close = captionedButton(root, "CloseBtn", 0.92f, {560, 130}, {0.32f, 0.34f, 0.4f, 1},
                                      {"Escape"}, 44, {0.95f, 0.95f, 0.97f, 1}, "Close the game");
        // The handler keeps this raw pointer, so the engine must outlive the button.
        engine::Engine* owner = &e;
        close.onClick.add(engine::Action::lambda([owner] { owner->services().requestQuit(); }));
    }

    // Without an offer the screen ends here, with the message and, where quitting is possible, the
    // close button.
    if (!offer_) return;
    auto& button = captionedButton(root, "RestoreBtn", 0.78f, {760, 170}, {0.24f, 0.81f, 0.43f, 1},
                                   {"Enter", "Space"}, 52, {0.04f, 0.14f, 0.08f, 1}, offerCaption_);
    engine::GameObject& buttonObject = button.gameObject();
    engine::Ref<engine::Text> bodyRef(&body);
    engine::Ref<engine::GameObject> buttonRef(&buttonObject);
    // The offer is copied into the handler, while the two references are tested after it runs
    // because either object may be gone by then. Its returned text replaces the details entirely,
    // and the button is hidden whatever the outcome, so the offer can't be pressed twice.
    button.onClick.add(engine::Action::lambda([offer = offer_, bodyRef, buttonRef] {
        const std::string outcome = offer();
        if (bodyRef) bodyRef->text = outcome;
        if (buttonRef) buttonRef->setActive(false);
    }));
}

} // namespace app
