#pragma once
// Carries the lanes: once bound it keeps itself `_delataZ` ahead of the player along z every
// frame, leaving its x and y (and so the lanes' spacing and height) as authored.

#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/ILanesController.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IPlayerDistanceBind.h"
#include "Structure/ServiceLayer/LandGame/Environment/Objects/Lane.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <vector>

namespace Structure::ServiceLayer::LandGame::Environment::Controllers {

class LanesController : public engine::Component,
                        public virtual CoreLayer::Interfaces::Controllers::ILanesController,
                        public virtual CoreLayer::Interfaces::Helpers::IPlayerDistanceBind {
public:
    /// The lane objects in lane-number order (set in the editor).
    std::vector<engine::Ref<Objects::Lane>> lanes;

    void describe(engine::FieldVisitor& v) override;
    /// At least one lane, and every entry a lane: the road's spawn queue takes lanes from the list.
    void checkContent(engine::ContentCheck& check) const override;
    void onUpdate() override;

    /// `lanes` as contracts. The reference stays valid until the next call.
    [[nodiscard]] const std::vector<engine::Ref<CoreLayer::Interfaces::Objects::ILane>>&
    Lanes() const override;

    [[nodiscard]] CoreLayer::Interfaces::Controllers::IGameController* GameController() const override {
        return _gameController.get();
    }
    void GameController(CoreLayer::Interfaces::Controllers::IGameController* value) override {
        _gameController.reset(value);
    }
    /// From the next frame on, follows the player.
    void BindWithPlayer() override { _bind = true; }
    [[nodiscard]] float Distance() const override { return _delataZ; }
    void Distance(float value) override { _delataZ = value; }

private:
    float _delataZ = 0;
    engine::Ref<CoreLayer::Interfaces::Controllers::IGameController> _gameController;
    bool _bind = false;
    // Rebuilt from `lanes` on every read, so a clone never hands out its template's lanes.
    mutable std::vector<engine::Ref<CoreLayer::Interfaces::Objects::ILane>> _laneContracts;
};

} // namespace Structure::ServiceLayer::LandGame::Environment::Controllers
