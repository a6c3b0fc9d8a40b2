#pragma once
// The menu panel's buttons: each handler raises its button's list. The game controller's handlers
// on these lists do the work (interstitial on close, shop scene, restart, share, review, audio).

#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiMainController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiMenuController.h"

#include "engine/Callback.h"
#include "engine/GameObject.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

class GuiMenuController : public engine::Component,
                          public CoreLayer::Interfaces::Controllers::GuiControllers::IGuiMenuController {
public:
    /// Not used by the operations.
    CoreLayer::Interfaces::Controllers::GuiControllers::IGuiMainController* MainController = nullptr;

    void AddCloseMenuBtnAction(const engine::Action& action) override { _closeMenuObservable.add(action); }
    void RemoveCloseMenuBtnAction(const engine::Action& action) override {
        _closeMenuObservable.remove(action);
    }
    void AddShoppingBtnAction(const engine::Action& action) override { _shoppingBtnObservable.add(action); }
    void RemoveShoppingBtnAction(const engine::Action& action) override {
        _shoppingBtnObservable.remove(action);
    }
    void AddRestartBtnAction(const engine::Action& action) override { _restartAction.add(action); }
    void RemoveRestartBtnAction(const engine::Action& action) override { _restartAction.remove(action); }
    void AddShareBtnAction(const engine::Action& action) override { _shareAction.add(action); }
    void RemoveShareBtnAction(const engine::Action& action) override { _shareAction.remove(action); }
    void AddReviewBtnAction(const engine::Action& action) override { _reviewAction.add(action); }
    void RemoveReviewBtnAction(const engine::Action& action) override { _reviewAction.remove(action); }
    void AddAudioBtnAction(const engine::Action& action) override { _audioBtnObservable.add(action); }
    void RemoveAudiobtnAction(const engine::Action& action) override { _audioBtnObservable.remove(action); }
    void AddExitBtnAction(const engine::Action& action) override { _exitAction.add(action); }
    void RemoveExitBtnAction(const engine::Action& action) override { _exitAction.remove(action); }

    // Button handlers.
    void CloseMenuEvent() { _closeMenuObservable.raise(); }
    void AudioBtnEvent() { _audioBtnObservable.raise(); }
    void RestartBtnEvent() { _restartAction.raise(); }
    void ShareEvent() { _shareAction.raise(); }
    void ReviewEvent() { _reviewAction.raise(); }
    void ShoppingBtnAction() { _shoppingBtnObservable.raise(); }
    /// Raises the exit list where the game may quit (the desktop); elsewhere the button is hidden
    /// and this changes nothing.
    void ExitEvent();
    /// Not supported: throws NotImplementedError and changes nothing.
    void CloseShareReviewEvent();

private:
    engine::ActionList _shoppingBtnObservable{engine::Action::noop()};
    engine::ActionList _closeMenuObservable{engine::Action::noop()};
    engine::ActionList _audioBtnObservable{engine::Action::noop()};
    engine::ActionList _restartAction{engine::Action::noop()};
    engine::ActionList _reviewAction{engine::Action::noop()};
    engine::ActionList _shareAction{engine::Action::noop()};
    engine::ActionList _exitAction{engine::Action::noop()};
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
