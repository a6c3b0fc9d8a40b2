#pragma once
// Switches a car's exhaust effects: the fire and the smoke objects set in the editor.

#include "Structure/CoreLayer/Interfaces/Controllers/IExhaust.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <vector>

namespace Structure::ServiceLayer::LandGame::SharedControllers {

class Exhaust : public engine::Component, public virtual CoreLayer::Interfaces::Controllers::IExhaust {
public:
    std::vector<engine::Ref<engine::GameObject>> Smokes;
    std::vector<engine::Ref<engine::GameObject>> Fires;

    void describe(engine::FieldVisitor& v) override;

    /// Fires first, then smokes.
    void DeActivate() override;
    void ActivateFire() override;
    void ActivateSmoke() override;
};

} // namespace Structure::ServiceLayer::LandGame::SharedControllers
