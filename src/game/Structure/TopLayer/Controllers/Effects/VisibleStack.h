#pragma once
// Lays the named children out one under another, skipping those that are hidden, so a screen that
// offers fewer buttons shows no gap where a missing one would be. Every frame, after the screens
// have switched their controls.

#include "engine/GameObject.h"

#include <string>
#include <vector>

namespace Structure::TopLayer::Controllers::Effects {

class VisibleStack : public engine::Component {
public:
    std::vector<std::string> items; // children, top first
    float top = 0;                  // offset of the first shown item
    float spacing = 40;             // between one item's end and the next

    void describe(engine::FieldVisitor& v) override;
    void onEnable() override { Arrange(); }
    void onLateUpdate() override { Arrange(); }
    void Arrange();
};

} // namespace Structure::TopLayer::Controllers::Effects
