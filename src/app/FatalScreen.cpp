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
    if (print_) std::cerr << "roadblitz: " << title << "\n" << details << "\n";
    if (!engine::Engine::hasCurrent()) return;
    auto& e = engine::Engine::current();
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
}

} // namespace app
