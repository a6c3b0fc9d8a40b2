#pragma once
// The caption of a button: the first text on it or below it, also while its panel is hidden
// (prices and captions are written before their panel shows).

#include "engine/GameObject.h"
#include "engine/Widgets.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

inline engine::Text* ChildText(const engine::Component* widget) {
    return widget == nullptr ? nullptr : widget->gameObject().getComponentInChildren<engine::Text>(true);
}

} // namespace Structure::TopLayer::Controllers::GuiControllers
