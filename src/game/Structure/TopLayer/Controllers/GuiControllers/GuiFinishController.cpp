/*
 * Pays the coins of a finished level in small steps while a text counts them up, then either
 * counts up a free gift or offers that gift for a rewarded video. ShowFinishScenario resets the
 * state and starts the first routine; the video's callback starts the second, and both advance
 * through countUpStep, which pays through increaseCoins. The shared totals _earned and _paid let
 * PayEarnedRewards stop both routines part-way and pay just the difference.
 */
#include "Structure/TopLayer/Controllers/GuiControllers/GuiFinishController.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"
#include "Structure/TopLayer/Controllers/GuiControllers/ChildText.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Widgets.h"

#include <stdexcept>
#include <string>

namespace Structure::TopLayer::Controllers::GuiControllers {

namespace {
// Waits in seconds of real time. A count-up pays one step per kStepWait, so 500 coins at step 11
// need 45 waits, about 0.45 s if frames keep up.
constexpr double kStepWait = 0.01;
constexpr double kOfferWait = 2.0;
constexpr double kAdRewardWait = 1.0;

// Only the three count-up texts are mapped; for another control the result is null and setText
// leaves the screen as it is.
engine::Text* textOf(const CoreLayer::Models::GuiModel& model, GuiFinishController::GuiControlls control) {
    using C = GuiFinishController::GuiControlls;
    switch (control) {
    case C::WonRewardCoinsText:
        return model.WonRewardCoinsText.get();
    case C::AdRewardCoinsText:
        return model.AdRewardCoinsText.get();
    case C::FreeRewardCoinsText:
        return model.FreeRewardCoinsText.get();
    default:
        return nullptr;
    }
}
} // namespace

// Drops one digit per pass and appends a 1 to the step: 2500 becomes 250 (1), 25 (11), 2 (111).
// Division truncates towards zero, so a negative value also ends within -9..9 and gives a positive
// step.
int GuiFinishController::StepOf(int value) {
    int step = 0;
    while (value < -9 || value > 9) {
        value /= 10;
        step = step * 10 + 1;
    }
    return step;
}

void GuiFinishController::onDestroy() {
    // A count-up cut short (the menu, a scene change) still pays the rest of what was earned.
    if (CoreLayer::DatabaseServices::SettingsUpdateService::HasInstance())
        CoreLayer::DatabaseServices::SettingsUpdateService::GetInstance().SettleEarnedCoins();
}

void GuiFinishController::onCreate() {
    auto& source = gameObject().addComponent<engine::AudioSource>();
    // The clip does not loop; countUpStep starts it again whenever it has run out, and stops it
    // with the last step.
    source.loop = false;
    source.playOnAwake = false;
    source.ignoreListenerPause = true;
    source.setClip(CoinsIncreasingClip.value, CoinsIncreasingClip.path);
    _coinsAudioSource.reset(&source);
}

void GuiFinishController::ShowFinishScenario(bool adsRemoved, int wonGiftValue, int adsOrFreeGiftValue) {
    _wonGiftRate = 0;
    _freeOrAdsGiftValue = adsOrFreeGiftValue;
    _wonGiftValue = wonGiftValue;
    _adsRemoved = adsRemoved;
    _adRewardGiven = false;
    _settled = false;
    _paid = 0;
    // With ads removed the free gift counts as earned from the start, before its panel shows, so
    // leaving early still pays it. For 500 won and a gift of 200 this is 700, otherwise 500 until
    // a video adds the 200.
    _earned = wonGiftValue + (adsRemoved ? adsOrFreeGiftValue : 0);
    _wonGiftRate = StepOf(wonGiftValue);
    _freeOrAdsGiftRate = StepOf(adsOrFreeGiftValue);
    _finishRoutine = startRoutine(finishRoutineScenario());
}

void GuiFinishController::PayEarnedRewards() {
    if (_settled) return;
    // Set first, so that a second call pays nothing and a video callback arriving later is ignored
    // by rewardBtnAction.
    _settled = true;
    // Both routines must stop before the rest is paid; a step taken afterwards would pay coins
    // already contained in it. With 700 earned and 495 paid, the rest is 205.
    _finishRoutine.stop();
    _adRoutine.stop();
    if (_coinsAudioSource) _coinsAudioSource->stop();
    if (_earned != _paid) increaseCoins(_earned - _paid);
    CoreLayer::DatabaseServices::SettingsUpdateService::FlushCoinsIfLoaded();
}

void GuiFinishController::AdGiftBtnClick() {
    auto* game = _guiMainController != nullptr ? _guiMainController->GameFactory() : nullptr;
    auto* ads = game != nullptr ? game->AdManager() : nullptr;
    if (ads == nullptr) {
        engine::log().warn("GuiFinishController on {}: no ad manager, so no rewarded video",
                           Structure::ContentFiles::Object(gameObject()));
        return;
    }
    // Only the first callback acts, and it starts the reward; the other two do nothing, so the
    // offer then stays as it is.
    ads->ShowRewardVideo({this, &GuiFinishController::rewardBtnAction}, engine::Action::noop(),
                         engine::Action::noop());
}

void GuiFinishController::rewardBtnAction() {
    if (_adRewardGiven || _settled) return;
    _adRewardGiven = true;
    // Raised before the routine starts, so that PayEarnedRewards includes the ad reward even
    // during the wait before its first step.
    _earned += _freeOrAdsGiftValue;
    // Earned now: stored whole at once, then counted up on screen.
    CoreLayer::DatabaseServices::SettingsUpdateService::GetInstance().StoreEarnedCoins(_freeOrAdsGiftValue);
    _adRoutine = startRoutine(adsRewardGiftRoutine());
}

void GuiFinishController::setText(GuiControlls control, int value) {
    if (engine::Text* t = textOf(*_guiModel, control)) t->setText(std::to_string(value));
}

void GuiFinishController::increaseCoins(int value) {
    auto* game = _guiMainController != nullptr ? _guiMainController->GameFactory() : nullptr;
    if (game == nullptr)
        throw std::logic_error("GuiFinishController on " + Structure::ContentFiles::Object(gameObject()) +
                               ": no game controller to pay the reward to");
    // Booked only once a game controller is known to exist: the throw above leaves _paid
    // unchanged, so the coins still count as owed.
    _paid += value;
    game->IncreaseCoinsCounter(value);
}

bool GuiFinishController::countUpStep(CountUp& c) {
    // A value of 1..9 has no step of its own; count it up coin by coin.
    const int step = c.step == 0 && c.value > 0 ? 1 : c.step;
    // The strict comparison leaves the last part, at least one coin for a positive value, to the
    // code below: 500 at step 11 reaches 495 after 45 steps and then pays 5. The sum is formed in
    // long long so that it cannot overflow near the int limit.
    if (static_cast<long long>(c.counter) + step < c.value) {
        if (_coinsAudioSource && !_coinsAudioSource->isPlaying()) _coinsAudioSource->play();
        c.counter += step;
        setText(c.text, c.counter);
        increaseCoins(step);
        return true;
    }
    // Also covers values that take no step at all: 0 pays nothing and just shows 0, and a negative
    // value is booked whole in this one call.
    const int rest = c.value - c.counter;
    if (rest != 0) increaseCoins(rest);
    c.counter = c.value;
    setText(c.text, c.value);
    if (_coinsAudioSource) _coinsAudioSource->stop();
    return false;
}

engine::Routine GuiFinishController::finishRoutineScenario() {
    _guiModel->ShowControlls({GuiControlls::WonRewaedGiftPanel, GuiControlls::MenuBtn});
    CountUp won{_wonGiftValue, _wonGiftRate, GuiControlls::WonRewardCoinsText};
    while (countUpStep(won))
        co_await engine::WaitForSecondsRealtime{kStepWait};

    // Without ads removed this routine only makes the offer; paying the gift is left to
    // adsRewardGiftRoutine, and the next-level button appears after the two-second wait whether or
    // not the offer was taken.
    if (!_adsRemoved) {
        _guiModel->ShowControlls({GuiControlls::AdRewardBtn});
        if (engine::Text* caption = ChildText(_guiModel->AdBtnGift.get()))
            caption->setText(" " + std::to_string(_freeOrAdsGiftValue));
        co_await engine::WaitForSecondsRealtime{kOfferWait};
        _guiModel->ShowControlls({GuiControlls::NextLevelBtn, GuiControlls::MenuBtn});
        CoreLayer::DatabaseServices::SettingsUpdateService::FlushCoinsIfLoaded(); // the level has ended
        co_return;
    }

    co_await engine::WaitForSecondsRealtime{kOfferWait};
    _guiModel->ShowControlls({GuiControlls::FreeRewardGiftPanel});
    // A fresh CountUp starts again from 0 in its own text, while _paid carries on from the won
    // coins.
    CountUp free{_freeOrAdsGiftValue, _freeOrAdsGiftRate, GuiControlls::FreeRewardCoinsText};
    while (countUpStep(free))
        co_await engine::WaitForSecondsRealtime{kStepWait};
    _guiModel->ShowControlls({GuiControlls::NextLevelBtn});
    CoreLayer::DatabaseServices::SettingsUpdateService::FlushCoinsIfLoaded(); // the level has ended
}

engine::Routine GuiFinishController::adsRewardGiftRoutine() {
    // The buttons go before the first wait, so the reward cannot be asked for again, nor the
    // screen left through them, until they are shown again.
    _guiModel->HideControlls({GuiControlls::AdRewardBtn, GuiControlls::MenuBtn, GuiControlls::NextLevelBtn});
    co_await engine::WaitForSecondsRealtime{kAdRewardWait};
    _guiModel->ShowControlls({GuiControlls::AdRewardGiftPanel});
    CountUp ad{_freeOrAdsGiftValue, _freeOrAdsGiftRate, GuiControlls::AdRewardCoinsText};
    while (countUpStep(ad))
        co_await engine::WaitForSecondsRealtime{kStepWait};
    _guiModel->ShowControlls({GuiControlls::MenuBtn, GuiControlls::NextLevelBtn});
    CoreLayer::DatabaseServices::SettingsUpdateService::FlushCoinsIfLoaded();
}

void GuiFinishController::describe(engine::FieldVisitor& v) {
    v.field("CoinsIncreasingClip", CoinsIncreasingClip);
}

void registerGuiFinishController(engine::ComponentRegistry& types) {
    types.add<GuiFinishController>("GuiFinishController",
                                   {{"NextLevelBtnClick", &GuiFinishController::NextLevelBtnClick},
                                    {"AdGiftBtnClick", &GuiFinishController::AdGiftBtnClick}});
}

} // namespace Structure::TopLayer::Controllers::GuiControllers
