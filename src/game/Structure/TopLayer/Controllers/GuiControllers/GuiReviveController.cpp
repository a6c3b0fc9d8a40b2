#include "Structure/TopLayer/Controllers/GuiControllers/GuiReviveController.h"

#include "Structure/ContentFiles.h"
#include "Structure/TopLayer/Controllers/GuiControllers/ChildText.h"

#include "engine/Log.h"
#include "engine/Registry.h"

#include <string>
#include <vector>

namespace Structure::TopLayer::Controllers::GuiControllers {

using CoreLayer::Interfaces::Controllers::GuiControllers::GuiControlls;

void GuiReviveController::ShowRequiredBtns(int reviveCount, bool adsRemoved, int costPerRevive) {
    CoreLayer::Models::GuiModel& model = *_guiModel;
    std::vector<GuiControlls> shown, hidden;
    bool writePrice = true;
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
        if (engine::Text* price = ChildText(model.CoinsRevivBtn.get()))
            price->setText(" " + std::to_string(static_cast<long long>(reviveCount) * costPerRevive));
        else
            engine::log().warn("GuiReviveController on {}: the coins revive button has no price text",
                               Structure::ContentFiles::Object(gameObject()));
    }
    model.ShowControlls(shown);
    model.HideControlls(hidden);
}

static const engine::ComponentRegistration<GuiReviveController> kReg{
    "GuiReviveController",
    {{"RestartBtnClicked", &GuiReviveController::RestartBtnClicked},
     {"CoinsReviveClicked", &GuiReviveController::CoinsReviveClicked},
     {"FreeReviveClicked", &GuiReviveController::FreeReviveClicked},
     {"AdsReviveClicked", &GuiReviveController::AdsReviveClicked}}};

} // namespace Structure::TopLayer::Controllers::GuiControllers
