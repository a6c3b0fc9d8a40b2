#pragma once
// The widget holder of the shop screen: references to its widgets, all set in the shop GUI template.
//
// The shop's own logic reads only the save and buy buttons, the three price panels and the three
// price texts. The fields after Gun5Btn are what a player reads besides the prices: the coin
// balance, the shown car's and gun's names, the car's place in the list and the mark on the car
// that is chosen for the road. Each gun button carries its gun's name as its first text and the
// gun's state (price, owned, in use) on a child text named "State".

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Widgets.h"

#include <array>

namespace Structure::TopLayer::Controllers::GuiControllers::Shopping {

class GuiModel : public engine::Component {
public:
    engine::Ref<engine::Button> SaveBtn;
    engine::Ref<engine::Button> BuyBtn;
    engine::Ref<engine::Button> BackBtn;
    engine::Ref<engine::Text> TotalPrice;
    engine::Ref<engine::GameObject> TotalPricePane;
    engine::Ref<engine::GameObject> CarPricePanel;
    engine::Ref<engine::Text> CarPrice;
    engine::Ref<engine::GameObject> GunPricePanel;
    engine::Ref<engine::Text> GunPrice;
    engine::Ref<engine::Button> RightBtn;
    engine::Ref<engine::Button> LeftBtn;
    engine::Ref<engine::Button> Gun1Btn, Gun2Btn, Gun3Btn, Gun4Btn, Gun5Btn;

    engine::Ref<engine::Text> CoinsText;
    engine::Ref<engine::Text> CarNameText;
    engine::Ref<engine::Text> CarCountText;
    engine::Ref<engine::Text> GunNameText;
    engine::Ref<engine::GameObject> ChosenBadge;

    /// Gun1Btn ... Gun5Btn in button order (absent ones as nullptr).
    [[nodiscard]] std::array<engine::Button*, 5> GunButtons() const {
        return {Gun1Btn.get(), Gun2Btn.get(), Gun3Btn.get(), Gun4Btn.get(), Gun5Btn.get()};
    }

    void describe(engine::FieldVisitor& v) override;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers::Shopping
