#pragma once
// The shop screen. It shows or hides the price panels and the buy and save buttons by what the
// selected car and gun still cost, forwards the buy, save and back buttons to the shop controller
// through its lists, and follows the controller's buy and save successes.
//
// Order of events when a car is selected (at the opening or by a step): the car browser raises
// its list with the car -> the shop controller shows the car -> this screen stores it and asks the
// gun chooser -> the gun chooser raises its list with the car's chosen gun -> the shop controller
// mounts the gun -> this screen stores the gun and updates -> this screen updates once more.
//
// Besides the prices the screen keeps up what a player reads: the coin balance, the car's and the
// gun's names, the car's place in the list, which car and gun are the ones chosen for the road, the
// gun buttons (names, states, the selected one lit, those past the end of the car's list hidden and
// the others centred)
// and the step arrows (hidden at the ends of the list).

#include "Structure/CoreLayer/Entities/GameTypeEntity.h"
#include "Structure/CoreLayer/Entities/GunEntity.h"
#include "Structure/CoreLayer/Entities/PlayerEntity.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/Shopping/IGuiGunSelectController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/Shopping/IGuiMainController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/Shopping/IGuiPlayerSelectController.h"
#include "Structure/TopLayer/Controllers/GuiControllers/Shopping/GuiModel.h"

#include "engine/Callback.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <array>
#include <memory>
#include <vector>

namespace Structure::TopLayer::Controllers::GuiControllers::Shopping {

class GuiMainController
    : public engine::Component,
      public CoreLayer::Interfaces::Controllers::GuiControllers::Shopping::IGuiMainController {
public:
    using GameTypeEntity = CoreLayer::Entities::GameTypeEntity;
    using PlayerEntity = CoreLayer::Entities::PlayerEntity;
    using GunEntity = CoreLayer::Entities::GunEntity;
    using IGuiPlayerSelectController =
        CoreLayer::Interfaces::Controllers::GuiControllers::Shopping::IGuiPlayerSelectController;
    using IGuiGunSelectController =
        CoreLayer::Interfaces::Controllers::GuiControllers::Shopping::IGuiGunSelectController;
    using PlayerChangedCallback =
        CoreLayer::Interfaces::Controllers::GuiControllers::Shopping::PlayerChangedCallback;
    using GunChangedCallback =
        CoreLayer::Interfaces::Controllers::GuiControllers::Shopping::GunChangedCallback;

    GuiMainController();
    /// A copy takes the editor-set widgets; lists, selections and the controller start afresh.

    /// The car browser and the gun chooser, found on the screen's object or below it.
    engine::Ref<IGuiPlayerSelectController> GuiPlayerSelectController;
    engine::Ref<IGuiGunSelectController> GuiGunSelectController;
    /// The widgets; set in the GUI template.
    engine::Ref<Shopping::GuiModel> guiModel;

    [[nodiscard]] ShoppingController* ShoopingController() const override;
    void ShoopingController(ShoppingController* value) override;
    void ShowDeafultPlayerdata(const std::shared_ptr<GameTypeEntity>& GameTypeEntity) override;
    void AddSelectedPlayerChangedAction(const PlayerChangedCallback& action) override;
    void AddSelectedGunChangedAction(const GunChangedCallback& action) override;
    void AddBuyBtnAction(const engine::Action& action) override { _buyBtnObservable.add(action); }
    void AddSaveBtnAction(const engine::Action& action) override { _saveBtnAction.add(action); }
    void AddBackBtnAction(const engine::Action& action) override { _backBtnObservable.add(action); }

    // Button handlers.
    void BuyBtnClicked() { _buyBtnObservable.raise(); }
    void SaveBtnClicked() { _saveBtnAction.raise(); }
    void backBtnClicked() { _backBtnObservable.raise(); }

    // Read-outs for tests and tools.
    [[nodiscard]] const std::shared_ptr<PlayerEntity>& SelectedPlayer() const { return _selectedPlayer; }
    [[nodiscard]] const std::shared_ptr<GunEntity>& SelectedGun() const { return _selectedGun; }
    [[nodiscard]] float GunPriceYPosition() const { return _gunPriceYPosition; }

    // What the screen tells beside its prices: the coins missing under BUY's "Need" text, the
    // pointer at SAVE after a purchase (until it is saved or another car or gun is shown) in SAVE's
    // "Note" text, and which of the shown pair is owned in the "CarInfo/OwnedText" line.
    static constexpr const char* kBuyNoteChild = "Need";
    static constexpr const char* kSaveNoteChild = "Note";
    static constexpr const char* kOwnedChild = "CarInfo/OwnedText";
    static constexpr const char* kSaveNote = "press SAVE to drive it";
    /// "need 850 more" for a shortfall of 850, "" when the coins cover the price.
    [[nodiscard]] static std::string ShortfallText(long long price, long long coins);
    /// "" when both are owned; else which of the two is.
    [[nodiscard]] static std::string OwnedText(bool carOwned, bool gunOwned);
    /// The car and gun the road uses, as far as this screen knows (the game type shown, then saves).
    [[nodiscard]] int ChosenPlayerId() const { return _chosenPlayerId; }
    [[nodiscard]] int ChosenGunId() const { return _chosenGunId; }

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;

private:
    void findSelectControllers();
    void selectedPlayerChangedAction(std::shared_ptr<PlayerEntity> player);
    void selectedGunChangedAction(std::shared_ptr<GunEntity> gun);
    void updateGui();
    void buySuccededAction();
    void saveSuccedded();
    /// The texts and buttons beyond the prices (see the file comment).
    void showDetails();
    [[nodiscard]] Shopping::GuiModel* model() const;

    std::vector<std::shared_ptr<PlayerEntity>> _players;
    std::shared_ptr<GameTypeEntity> _gameTypeEntity;
    std::shared_ptr<PlayerEntity> _selectedPlayer;
    std::shared_ptr<GunEntity> _selectedGun;
    float _gunPriceYPosition = 0;
    bool _justBought = false;
    engine::ActionList _buyBtnObservable;
    engine::ActionList _saveBtnAction;
    engine::ActionList _backBtnObservable;
    engine::Ref<ShoppingController> _shoppingController;

    int _chosenPlayerId = 0;
    int _chosenGunId = 0;
    /// The gun buttons' authored x offsets: a shorter list is centred on the row from these.
    std::array<float, 5> _gunButtonX{};
};

} // namespace Structure::TopLayer::Controllers::GuiControllers::Shopping
