#include "FatalScreen.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"

#include <iostream>

namespace app {

namespace {
engine::GameObject& child(engine::GameObject& parent, const std::string& name) {
    auto& o = parent.addChild(std::make_unique<engine::GameObject>(name));
    return o;
}
} // namespace

void FatalScreen::show(const std::string& title, const std::string& details) {
    shown_ = true;
    if (print_) {
        std::cerr << "roadblitz: " << title << "\n" << details << "\n";
        if (offer_) std::cerr << "A backup of your last good save exists: --restore-backup puts it back.\n";
    }
    auto& e = engine_;
    engine::GameObject& root = e.createObject("FatalMessage");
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
        auto& closeObject = child(root, "CloseBtn");
        auto& close = closeObject.addComponent<engine::Button>();
        close.anchorMin = close.anchorMax = {0.5f, 0.92f};
        close.size = {560, 130};
        close.color = {0.32f, 0.34f, 0.4f, 1};
        close.cornerRadius = 65;
        close.keys = {"Escape"};
        auto& closeCaption = child(closeObject, "Caption").addComponent<engine::Text>();
        closeCaption.anchorMin = {0, 0};
        closeCaption.anchorMax = {1, 1};
        closeCaption.size = {0, 0};
        closeCaption.fontSize = 44;
        closeCaption.bold = true;
        closeCaption.color = {0.95f, 0.95f, 0.97f, 1};
        closeCaption.text = "Close the game";
        closeCaption.raycastTarget = false;
        engine::Engine* owner = &e;
        close.onClick.add(engine::Action::lambda([owner] { owner->services().requestQuit(); }));
    }

    if (!offer_) return;
    auto& buttonObject = child(root, "RestoreBtn");
    auto& button = buttonObject.addComponent<engine::Button>();
    button.anchorMin = button.anchorMax = {0.5f, 0.78f};
    button.size = {760, 170};
    button.color = {0.24f, 0.81f, 0.43f, 1};
    button.cornerRadius = 85;
    button.keys = {"Enter", "Space"};
    auto& caption = child(buttonObject, "Caption").addComponent<engine::Text>();
    caption.anchorMin = {0, 0};
    caption.anchorMax = {1, 1};
    caption.size = {0, 0};
    caption.fontSize = 52;
    caption.bold = true;
    caption.color = {0.04f, 0.14f, 0.08f, 1};
    caption.text = offerCaption_;
    caption.raycastTarget = false;
    engine::Ref<engine::Text> bodyRef(&body);
    engine::Ref<engine::GameObject> buttonRef(&buttonObject);
    button.onClick.add(engine::Action::lambda([offer = offer_, bodyRef, buttonRef] {
        const std::string outcome = offer();
        if (bodyRef) bodyRef->text = outcome;
        if (buttonRef) buttonRef->setActive(false);
    }));
}

} // namespace app
