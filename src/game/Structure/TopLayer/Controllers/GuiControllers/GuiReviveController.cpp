#include "Structure/TopLayer/Controllers/GuiControllers/GuiReviveController.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/TopLayer/Controllers/GuiControllers/ChildText.h"

#include "engine/Log.h"
#include "engine/Registry.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace Structure::TopLayer::Controllers::GuiControllers {

using CoreLayer::Interfaces::Controllers::GuiControllers::GuiControlls;

void GuiReviveController::ShowRequiredBtns(int reviveCount, bool adsRemoved, int costPerRevive) {
    CoreLayer::Models::GuiModel& model = *_guiModel;
    std::vector<GuiControlls> shown, hidden;
    bool writePrice = true;
    const long long price = static_cast<long long>(reviveCount) * costPerRevive;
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
    if (writePrice) {
        if (engine::Text* priceText = ChildText(model.CoinsRevivBtn.get()))
            priceText->setText(" " + std::to_string(price));
        else
            engine::log().warn("GuiReviveController on {}: the coins revive button has no price text",
                               Structure::ContentFiles::Object(gameObject()));
    }
    model.ShowControlls(shown);
    model.HideControlls(hidden);

    const auto offered = [&](GuiControlls c) {
        return std::find(shown.begin(), shown.end(), c) != shown.end();
    };
    // The price the game controller charges against the coins it reads, as a coins revive does.
    const bool coinsAffordable =
        offered(GuiControlls::CoinsReviveBtn) &&
        CoreLayer::DatabaseServices::SettingsUpdateService::GetInstance().GetCoinsCounter() >= price;
    assignKeys(model, offered(GuiControlls::FreeReviveBtn), offered(GuiControlls::AdsReviveBtn),
               coinsAffordable);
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
    for (engine::Button* b : {model.FreeReviveBtn.get(), model.AdReviveBtn.get(), model.CoinsRevivBtn.get(),
                              model.RestartBtn.get()}) {
        if (b == nullptr) continue;
        b->keys.clear();
        if (b == taken) b->keys.assign(std::begin(kTakeKeys), std::end(kTakeKeys));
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
