/*
 * Chooses the revive offers at each death and keeps the four buttons' keys matched to what can be
 * taken right now. ShowRequiredBtns stores the offers and the price in _offer and forces one pass
 * of follow. After that onUpdate calls follow while the panel is active, and follow stops early
 * unless the video's readiness or the coin count differs from the values kept in _offer.
 * assignKeys turns the result into key bindings. Clicks change no state here; they are passed on
 * through the action lists.
 */
#include "Structure/TopLayer/Controllers/GuiControllers/GuiReviveController.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/Controllers/Ads/AdsServiceController.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/CoreLayer/Helpers/AndroidHelper.h"
#include "Structure/TopLayer/Controllers/GuiControllers/ChildText.h"
#include "Structure/TopLayer/Controllers/GuiControllers/GuiAdButtonsController.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Widgets.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace Structure::TopLayer::Controllers::GuiControllers {

using CoreLayer::Interfaces::Controllers::GuiControllers::GuiControlls;

// Needs the model to be set, because it is dereferenced at once; follow, in contrast, returns
// quietly without one.
void GuiReviveController::ShowRequiredBtns(int reviveCount, bool adsRemoved, int costPerRevive) {
    CoreLayer::Models::GuiModel& model = *_guiModel;
    std::vector<GuiControlls> shown, hidden;
    bool writePrice = true;
    // Widened before multiplying, so the product is formed in long long: a third death at 500 per
    // revive gives 1500.
    const long long price = static_cast<long long>(reviveCount) * costPerRevive;
    // Tested before adsRemoved, so from the third death the free revive ends even for a player
    // whose ads are removed.
    if (reviveCount > 2) {
        shown = {GuiControlls::RestartBtnGameFailed, GuiControlls::CoinsReviveBtn};
        hidden = {GuiControlls::FreeReviveBtn, GuiControlls::AdsReviveBtn};
    } else if (adsRemoved) {
        shown = {GuiControlls::FreeReviveBtn, GuiControlls::RestartBtnGameFailed};
        hidden = {GuiControlls::AdsReviveBtn, GuiControlls::CoinsReviveBtn};
        writePrice = false;
    } else {
        shown = {GuiControlls::AdsReviveBtn, GuiControlls::CoinsReviveBtn,
                 GuiControlls::RestartBtnGameFailed};
        hidden = {GuiControlls::FreeReviveBtn};
    }
    // Skipped when the free revive is offered, since the coins button is hidden then and its old
    // text cannot be seen.
    if (writePrice) {
        if (engine::Text* priceText = ChildText(model.CoinsRevivBtn.get()))
            priceText->setText(" " + std::to_string(price));
        else
            engine::log().warn("GuiReviveController on {}: the coins revive button has no price text",
                               Structure::ContentFiles::Object(gameObject()));
    }
    // Each branch above puts all four buttons in one list or the other, so nothing shown at the
    // previous death lingers.
    model.ShowControlls(shown);
    model.HideControlls(hidden);

    const auto offered = [&](GuiControlls c) {
        return std::find(shown.begin(), shown.end(), c) != shown.end();
    };
    // A new Offer also resets adReady and coinsHeld to their defaults, dropping what was seen at
    // the last death.
    _offer = Offer{offered(GuiControlls::FreeReviveBtn), offered(GuiControlls::AdsReviveBtn),
                   offered(GuiControlls::CoinsReviveBtn), price};
    // Forced, because the offers themselves may have changed while the readiness and the coins
    // still compare equal.
    follow(true);
}

void GuiReviveController::onUpdate() {
    const CoreLayer::Models::GuiModel* model = _guiModel.get();
    if (model == nullptr || !model->FailedLevelPanel || !model->FailedLevelPanel->activeInHierarchy()) return;
    follow(false);
}

void GuiReviveController::AdsReviveClicked() {
    const auto* ads = gameObject().getComponent<GuiAdButtonsController>();
    // A missing ad buttons' controller gives no toast, in line with follow, which then counts the
    // video as ready.
    if (ads != nullptr && !ads->VideoReady())
        CoreLayer::Helpers::AndroidHelper::ShowAndroidToastMessage(
            services(), CoreLayer::Controllers::Ads::AdsServiceController::kVideoUnavailableToast);
    _adsReviveObservable.raise();
}

// Coins equal to the price already cover it: 1000 against 1000 gives an empty text, 1000 against
// 150 gives "need 850 more".
std::string GuiReviveController::ShortfallText(long long price, long long coins) {
    return coins >= price ? std::string() : "need " + std::to_string(price - coins) + " more";
}

void GuiReviveController::follow(bool force) {
    CoreLayer::Models::GuiModel* model = _guiModel.get();
    if (model == nullptr) return;
    const auto* ads = gameObject().getComponent<GuiAdButtonsController>();
    // Without the ad buttons' controller there is no telling: the ad revive counts as ready.
    const bool adReady = ads == nullptr || ads->VideoReady();
    // The price the game controller charges against the coins it reads, as a coins revive does.
    const long long coins =
        CoreLayer::DatabaseServices::SettingsUpdateService::GetInstance().GetCoinsCounter();
    // Spares rewriting keys and text on updates where neither input moved.
    if (!force && adReady == _offer.adReady && coins == _offer.coinsHeld) return;
    _offer.adReady = adReady;
    _offer.coinsHeld = coins;
    // An offer that is shown but cannot be taken passes as false. With no video ready and 400
    // coins against a price of 500, all three are false and the restart gets the take keys.
    assignKeys(*model, _offer.free, _offer.ad && adReady, _offer.coins && coins >= _offer.price);
    if (engine::Button* b = model->CoinsRevivBtn.get())
        if (engine::GameObject* need = b->gameObject().find(kNeedChild))
            if (auto* text = need->getComponent<engine::Text>())
                text->setText(_offer.coins ? ShortfallText(_offer.price, coins) : std::string());
}

void GuiReviveController::assignKeys(CoreLayer::Models::GuiModel& model, bool freeShown, bool adShown,
                                     bool coinsAffordable) {
    engine::Button* taken = nullptr;
    if (freeShown)
        taken = model.FreeReviveBtn.get();
    else if (adShown)
        taken = model.AdReviveBtn.get();
    else if (coinsAffordable)
        taken = model.CoinsRevivBtn.get();
    else
        taken = model.RestartBtn.get();
    // Clearing all four as the loop goes keeps a take key from staying on the button that held it
    // before.
    for (engine::Button* b : {model.FreeReviveBtn.get(), model.AdReviveBtn.get(), model.CoinsRevivBtn.get(),
                              model.RestartBtn.get()}) {
        if (b == nullptr) continue;
        b->keys.clear();
        if (b == taken) b->keys.assign(std::begin(kTakeKeys), std::end(kTakeKeys));
        // Appended after the take keys, so a restart that is also the taken button answers to
        // Space, Enter and R.
        if (b == model.RestartBtn.get()) b->keys.emplace_back(kRestartKey);
    }
}

void registerGuiReviveController(engine::ComponentRegistry& types) {
    types.add<GuiReviveController>("GuiReviveController",
                                   {{"RestartBtnClicked", &GuiReviveController::RestartBtnClicked},
                                    {"CoinsReviveClicked", &GuiReviveController::CoinsReviveClicked},
                                    {"FreeReviveClicked", &GuiReviveController::FreeReviveClicked},
                                    {"AdsReviveClicked", &GuiReviveController::AdsReviveClicked}});
}

} // namespace Structure::TopLayer::Controllers::GuiControllers
