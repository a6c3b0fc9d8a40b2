#pragma once
// The shop screen as the shop controller sees it: the game type to show, the car and gun
// selections, and the buy, save and back buttons. The screen decides nothing about prices, coins
// or ownership; the shop controller does, and tells the screen through its success lists.

#include "Structure/CoreLayer/Entities/GameTypeEntity.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/Shopping/IGuiGunSelectController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/Shopping/IGuiPlayerSelectController.h"

#include "engine/Callback.h"

#include <memory>

namespace Structure::TopLayer::Controllers {
class ShoppingController;
}

namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers::Shopping {

class IGuiMainController {
public:
    virtual ~IGuiMainController() = default;

    [[nodiscard]] virtual TopLayer::Controllers::ShoppingController* ShoopingController() const = 0;
    /// Writing it also subscribes the screen to the controller's buy and save success lists.
    virtual void ShoopingController(TopLayer::Controllers::ShoppingController* value) = 0;
    /// Shows the game type: selects its chosen car with that car's chosen gun.
    virtual void ShowDeafultPlayerdata(const std::shared_ptr<Entities::GameTypeEntity>& GameTypeEntity) = 0;
    /// Passed on to the car browser, so these run before the screen's own handler.
    virtual void AddSelectedPlayerChangedAction(const PlayerChangedCallback& action) = 0;
    /// Passed on to the gun chooser, so these run before the screen's own handler.
    virtual void AddSelectedGunChangedAction(const GunChangedCallback& action) = 0;
    virtual void AddBuyBtnAction(const engine::Action& action) = 0;
    virtual void AddSaveBtnAction(const engine::Action& action) = 0;
    virtual void AddBackBtnAction(const engine::Action& action) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers::Shopping
