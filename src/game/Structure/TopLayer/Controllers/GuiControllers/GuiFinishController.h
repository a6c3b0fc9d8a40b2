#pragma once
// The level-completed screen: counts the won coins up on screen while paying them step by step,
// then counts up the free reward (ads removed) or offers it for a rewarded video, and finally
// shows the next-level button. Everything waits in real time: the run is paused here.

#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/GuiControlls.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiFinishController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiMainController.h"
#include "Structure/CoreLayer/Models/GuiModel.h"

#include "engine/Audio.h"
#include "engine/Callback.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

class GuiFinishController : public engine::Component,
                            public CoreLayer::Interfaces::Controllers::GuiControllers::IGuiFinishController {
public:
    using IGuiMainController = CoreLayer::Interfaces::Controllers::GuiControllers::IGuiMainController;
    using GuiControlls = CoreLayer::Interfaces::Controllers::GuiControllers::GuiControlls;

    /// The step of a count-up over v: one fewer ones than v has digits (500 -> 11, 2500 -> 111),
    /// 0 for -9..9.
    static int StepOf(int value);

    // Not used by the operations.
    int coinsRewardGift = 0;
    bool isAdsRemoved = false;

    /// Played while coins count up; heard while the game is paused.
    engine::Asset<engine::AudioClip> CoinsIncreasingClip;

    [[nodiscard]] IGuiMainController* GuiMainController() const { return _guiMainController; }
    void GuiMainController(IGuiMainController* value) override { _guiMainController = value; }
    [[nodiscard]] CoreLayer::Models::GuiModel* GuiModel() const { return _guiModel.get(); }
    void GuiModel(CoreLayer::Models::GuiModel* value) override { _guiModel.reset(value); }

    void AddNextLevelBtnAction(const engine::Action& action) override { _nextLevelObservable.add(action); }
    void RemoveNextLevelBtnAction(const engine::Action& action) override {
        _nextLevelObservable.remove(action);
    }
    /// No control raises this list: the ad reward goes through AdGiftBtnClick.
    void AddDoubleCoinsBtnAction(const engine::Action& action) override {
        _doubleCoinsObservable.add(action);
    }
    void RemoveDoubleCoinsBtnAction(const engine::Action& action) override {
        _doubleCoinsObservable.remove(action);
    }

    /// Stores the values, computes both steps and starts the finish routine.
    void ShowFinishScenario(bool adsRemoved, int wonGiftValue, int adsOrFreeGiftValue) override;
    /// The won reward and the free one (ads removed) are earned at the finish, the ad reward once
    /// its video has started; leaving the screen early (restart, next level, shop, exit) stops the
    /// count-ups and pays the rest of what was earned at once.
    void PayEarnedRewards() override;
    /// Earned so far on this finish screen, and paid so far.
    [[nodiscard]] int EarnedCoins() const { return _earned; }
    [[nodiscard]] int PaidCoins() const { return _paid; }

    // Button handlers.
    void NextLevelBtnClick() { _nextLevelObservable.raise(); }
    /// Asks for a rewarded video; the ad reward starts when the video starts playing.
    void AdGiftBtnClick();

    /// Opened callback of the rewarded video: counts up the ad reward, once per finish screen.
    void rewardBtnAction();

    [[nodiscard]] bool isCoinsSoundPlaying() const {
        return _coinsAudioSource && _coinsAudioSource->isPlaying();
    }

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onDestroy() override;

private:
    /// One count-up from 0 to `value` in steps of `step` into a text, paying every step, so
    /// that exactly `value` is paid in all.
    struct CountUp {
        int value;
        int step;
        GuiControlls text;
        int counter = 0;
    };
    /// Advances a count-up by one step; false once it has paid the rest and is done.
    bool countUpStep(CountUp& c);

    engine::Routine finishRoutineScenario();
    engine::Routine adsRewardGiftRoutine();
    void setText(GuiControlls control, int value);
    void increaseCoins(int value);

    engine::ActionList _doubleCoinsObservable;
    engine::ActionList _nextLevelObservable;
    bool _adsRemoved = false;
    int _freeOrAdsGiftValue = 0;
    int _wonGiftValue = 0;
    engine::Ref<engine::AudioSource> _coinsAudioSource;
    int _wonGiftRate = 111;
    int _freeOrAdsGiftRate = 111;
    bool _adRewardGiven = false; // a second video start must not pay the reward again
    int _earned = 0;
    int _paid = 0;
    bool _settled = false; // paid out early: the screen is being left
    engine::RoutineHandle _finishRoutine;
    engine::RoutineHandle _adRoutine;
    IGuiMainController* _guiMainController = nullptr;
    engine::Ref<CoreLayer::Models::GuiModel> _guiModel;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
