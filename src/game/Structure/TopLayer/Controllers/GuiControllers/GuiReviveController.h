#pragma once
// The failed-level panel's four buttons: restart, free revive, coins revive and ad revive. At each
// death it chooses which are offered and writes the coins revive's price.
//
// It also gives the panel its keys, so a keyboard or a pad (whose buttons send the same keys) can
// take a revive: Space / Enter (a pad's A) press the first offer that can be taken, in the panel's
// order: the free revive, the ad revive while a video can be shown now, the coins revive when the
// coins cover its price; with none of them, the restart. "R" (a pad's X) always presses the restart.
// The controller owns the keys of these four buttons: keys set on them in the template are replaced
// at each death, and again while the panel shows whenever a video becomes ready or stops being so
// (GuiAdButtonsController on the same object says which) or the coins change. While the coins fall
// short of the coins revive's price, the button's "Need" text says how many are missing.

#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiMainController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiReviveController.h"
#include "Structure/CoreLayer/Models/GuiModel.h"

#include "engine/Callback.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>

namespace Structure::TopLayer::Controllers::GuiControllers {

class GuiReviveController : public engine::Component,
                            public CoreLayer::Interfaces::Controllers::GuiControllers::IGuiReviveController {
public:
    using IGuiMainController = CoreLayer::Interfaces::Controllers::GuiControllers::IGuiMainController;

    [[nodiscard]] CoreLayer::Models::GuiModel* GuiModel() const { return _guiModel.get(); }
    void GuiModel(CoreLayer::Models::GuiModel* value) override { _guiModel.reset(value); }
    [[nodiscard]] IGuiMainController* GuiMainController() const { return _guiMainController; }
    void GuiMainController(IGuiMainController* value) override { _guiMainController = value; }

    /// From the third death only the coins revive and the restart; before that the free revive
    /// (ads removed) or the ad and coins revives. The price is reviveCount x costPerRevive.
    void ShowRequiredBtns(int reviveCount, bool adsRemoved, int costPerRevive);
    /// Follows the video's readiness and the coins while the failed-level panel shows.
    void onUpdate() override;
    /// "need 850 more" for a shortfall of 850, "" for none.
    [[nodiscard]] static std::string ShortfallText(long long price, long long coins);
    static constexpr const char* kNeedChild = "Need";

    /// The keys that press the offer taken first, and the key of the restart.
    static constexpr const char* kTakeKeys[] = {"Space", "Enter"};
    static constexpr const char* kRestartKey = "R";

    // Button handlers.
    void RestartBtnClicked() { _restartBtnObservable.raise(); }
    void CoinsReviveClicked() { _coinsReviveObservable.raise(); }
    void FreeReviveClicked() { _freeReviveObservable.raise(); }
    /// With no video to show now, the player is told so at once, on this panel (the request still
    /// goes out: the service may have one within its wait).
    void AdsReviveClicked();

    void AddRestartBtnAction(const engine::Action& action) override { _restartBtnObservable.add(action); }
    void AddCoinsReviveAction(const engine::Action& action) override { _coinsReviveObservable.add(action); }
    void AddFreeReviveAction(const engine::Action& action) override { _freeReviveObservable.add(action); }
    void AddAdsReviveAction(const engine::Action& action) override { _adsReviveObservable.add(action); }
    void RemoveRestartBtnAction(const engine::Action& action) override {
        _restartBtnObservable.remove(action);
    }
    void RemoveCoinsReviveAction(const engine::Action& action) override {
        _coinsReviveObservable.remove(action);
    }
    void RemoveFreeReviveAction(const engine::Action& action) override {
        _freeReviveObservable.remove(action);
    }
    void RemoveAdsReviveAction(const engine::Action& action) override { _adsReviveObservable.remove(action); }

private:
    /// Gives the offer taken first its keys (see the top of this file).
    void assignKeys(CoreLayer::Models::GuiModel& model, bool freeShown, bool adShown, bool coinsAffordable);
    /// The offers made at the last death, and what decided the keys since.
    struct Offer {
        bool free = false, ad = false, coins = false;
        long long price = 0;
        bool adReady = false;
        long long coinsHeld = -1;
    };
    Offer _offer;
    void follow(bool force);

    engine::Ref<CoreLayer::Models::GuiModel> _guiModel;
    IGuiMainController* _guiMainController = nullptr;
    engine::ActionList _restartBtnObservable{engine::Action::noop()};
    engine::ActionList _freeReviveObservable{engine::Action::noop()};
    engine::ActionList _coinsReviveObservable{engine::Action::noop()};
    engine::ActionList _adsReviveObservable{engine::Action::noop()};
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
