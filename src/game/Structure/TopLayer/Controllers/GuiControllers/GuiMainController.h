#pragma once
// The in-game GUI as the rest of the game sees it. It keeps the start, pause, resume and menu
// button lists and forwards the other Add/Remove operations to the sub-controller that owns the
// button; it runs the seven screen states; it keeps the level, coin, distance and audio texts up
// to date and follows the game controller's distance, coins, death, revival and finish lists.
//
// The game controller subscribes its handlers right after cloning the GUI, before any state
// exists, so in every list its handler runs before the state's.

#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiMainController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"
#include "Structure/CoreLayer/Models/GuiModel.h"
#include "Structure/TopLayer/Controllers/GuiControllers/GuiFinishController.h"
#include "Structure/TopLayer/Controllers/GuiControllers/GuiGiftController.h"
#include "Structure/TopLayer/Controllers/GuiControllers/GuiLoadingController.h"
#include "Structure/TopLayer/Controllers/GuiControllers/GuiMenuController.h"
#include "Structure/TopLayer/Controllers/GuiControllers/GuiPlayerController.h"
#include "Structure/TopLayer/Controllers/GuiControllers/GuiReviveController.h"

#include "engine/Callback.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <memory>
#include <vector>

namespace Structure::TopLayer::Controllers::GuiControllers {

class GuiMainController : public engine::Component,
                          public CoreLayer::Interfaces::Controllers::GuiControllers::IGuiMainController {
public:
    using IGameController = CoreLayer::Interfaces::Controllers::IGameController;
    using IState = CoreLayer::Interfaces::Controllers::GuiControllers::IState;
    using GuiControlls = CoreLayer::Interfaces::Controllers::GuiControllers::GuiControlls;

    // The sub-controllers, set in the GUI template (found on the GUI object when left unset).
    engine::Ref<GuiControllers::GuiGiftController> guiGiftController;
    engine::Ref<GuiControllers::GuiReviveController> guiReviveController;
    engine::Ref<GuiControllers::GuiMenuController> guiMenuController;
    engine::Ref<GuiControllers::GuiFinishController> guiFinishController;
    engine::Ref<GuiControllers::GuiPlayerController> guiPlayerController;
    engine::Ref<GuiControllers::GuiLoadingController> guiLoadingController;

    [[nodiscard]] IGameController* GameFactory() const override { return _gameController.get(); }
    /// Also subscribes to the game controller's distance, coins, killed, finished and revived lists.
    void GameFactory(IGameController* value) override;

    void AddStartBtnAction(const engine::Action& action) override { _startBtnClickObservable.add(action); }
    void RemoveStartBtnAction(const engine::Action& action) override {
        _startBtnClickObservable.remove(action);
    }
    void AddPauseBtnAction(const engine::Action& action) override { _pauseBtnClickObservable.add(action); }
    void RemovePauseBtnAction(const engine::Action& action) override {
        _pauseBtnClickObservable.remove(action);
    }
    void AddResumeBtnAction(const engine::Action& action) override { _resumeBtnClickObservable.add(action); }
    void RemoveResumeBtnAction(const engine::Action& action) override {
        _resumeBtnClickObservable.remove(action);
    }
    void AddMenuBtnAction(const engine::Action& action) override { _menuBtnClickObservable.add(action); }
    void RemoveMenuBtnAction(const engine::Action& action) override {
        _menuBtnClickObservable.remove(action);
    }
    void AddRestartBtnAction(const engine::Action& action) override;
    void RemoveRestartBtnAction(const engine::Action& action) override;
    void AddMenuRestartBtnAction(const engine::Action& action) override;
    void RemoveMenuRestartBtnAction(const engine::Action& action) override;
    void AddMenuShareBtnAction(const engine::Action& action) override;
    void RemoveMenuShareBtnAction(const engine::Action& action) override;
    void AddMenuReviewBtnAction(const engine::Action& action) override;
    void RemoveMenuReviewBtnAction(const engine::Action& action) override;
    void AddFreeReviveBtnAction(const engine::Action& action) override;
    void RemoveFreeReviveBtnAction(const engine::Action& action) override;
    void AddAdReviveBtnAction(const engine::Action& action) override;
    void RemoveAdReviveBtnAction(const engine::Action& action) override;
    void AddCoinReviveBtnAction(const engine::Action& action) override;
    void RemoveCoinReviveBtnAction(const engine::Action& action) override;
    void AddNextLevelBtnAction(const engine::Action& action) override;
    void RemoveNextLevelBtnAction(const engine::Action& action) override;
    void AddCloseMenuBtnAction(const engine::Action& action) override;
    void RemoveCloseMenuBtnAction(const engine::Action& action) override;
    void AddShoppingBtnAction(const engine::Action& action) override;
    void RemoveShoppingbtnAction(const engine::Action& action) override;
    void AddAudioBtnAction(const engine::Action& action) override;
    void RemoveAudiobtnAction(const engine::Action& action) override;
    void AddMenuExitBtnAction(const engine::Action& action) override;
    void RemoveMenuExitBtnAction(const engine::Action& action) override;

    /// Leaves the current state (it becomes the previous one) and starts `state`; a state that is
    /// already started ignores the start.
    void SetState(std::shared_ptr<IState> state) override;
    [[nodiscard]] std::shared_ptr<IState> GetState() const override { return _currentState; }
    [[nodiscard]] std::shared_ptr<IState> GetPreviousState() const override { return _previousState; }

    [[nodiscard]] CoreLayer::Interfaces::Controllers::GuiControllers::IGuiGiftController*
    GuiGiftController() const override {
        return guiGiftController.get();
    }
    [[nodiscard]] CoreLayer::Interfaces::Controllers::GuiControllers::IGuiReviveController*
    GuiReviveController() const override {
        return guiReviveController.get();
    }
    [[nodiscard]] CoreLayer::Interfaces::Controllers::GuiControllers::IGuiFinishController*
    GuiFinishController() const override {
        return guiFinishController.get();
    }
    [[nodiscard]] CoreLayer::Interfaces::Controllers::GuiControllers::IGuiLoadingController*
    GuiLoadingController() const override {
        return guiLoadingController.get();
    }

    void ShowControlls(const std::vector<GuiControlls>& controlls) override;
    /// Hiding a steering button also lets go of it: a hidden button never reports its release.
    void HideControlls(const std::vector<GuiControlls>& controlls) override;

    // Button handlers.
    void StartBtnClicked() { _startBtnClickObservable.raise(); }
    void PauseBtnClicked() { _pauseBtnClickObservable.raise(); }
    void ResumeBtnClicked() { _resumeBtnClickObservable.raise(); }
    void MenuBtnClicked() { _menuBtnClickObservable.raise(); }

    // Texts and the game controller's events.
    void updateLevel(int value);
    void updateCoinsText(int lastValue, int newValue);
    /// A tenth of the remaining distance, never below 0.
    void updateDistance(int walkedDistance, int totalDistance);
    void loadGameSettings();
    /// First entry of the audio list: names what the next press will do.
    void audioBtnAction();
    void playerKilled(int reviveCount, bool adsRemoved, int costPerRevive);
    void playerRevivedAction();
    void playerWon(bool adsRemoved, int wonGift, int freeOrAdsGift);

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onStart() override;

private:
    void setInitialState();
    /// A sub-controller or widget the GUI template must provide; throws naming it when missing.
    template <class T>
    T& required(const engine::Ref<T>& ref, const char* name) const;
    void setAudioCaption(const char* caption);

    engine::ActionList _startBtnClickObservable;
    engine::ActionList _pauseBtnClickObservable;
    engine::ActionList _resumeBtnClickObservable;
    engine::ActionList _closeMenuBtnClickObservable; // stays empty: the menu controller keeps these
    engine::ActionList _menuBtnClickObservable;
    std::shared_ptr<IState> _currentState;
    std::shared_ptr<IState> _previousState;
    engine::Ref<IGameController> _gameController;
    engine::Ref<CoreLayer::Models::GuiModel> _model;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
