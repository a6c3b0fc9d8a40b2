/*
 * Hands the shop screen's widget references to a field visitor by name and registers the holder as
 * a component type. The class keeps no logic of its own, so other shop code only reads the
 * references it carries.
 */
#include "Structure/TopLayer/Controllers/GuiControllers/Shopping/GuiModel.h"

#include "engine/Registry.h"

namespace Structure::TopLayer::Controllers::GuiControllers::Shopping {

// The strings are the keys the visitor sees, so each must agree with the name used in the GUI
// template. A widget reference added to the class needs its own line here.
void GuiModel::describe(engine::FieldVisitor& v) {
    v.field("SaveBtn", SaveBtn);
    v.field("BuyBtn", BuyBtn);
    v.field("BackBtn", BackBtn);
    v.field("TotalPrice", TotalPrice);
    v.field("TotalPricePane", TotalPricePane);
    v.field("CarPricePanel", CarPricePanel);
    v.field("CarPrice", CarPrice);
    v.field("GunPricePanel", GunPricePanel);
    v.field("GunPrice", GunPrice);
    v.field("RightBtn", RightBtn);
    v.field("LeftBtn", LeftBtn);
    v.field("Gun1Btn", Gun1Btn);
    v.field("Gun2Btn", Gun2Btn);
    v.field("Gun3Btn", Gun3Btn);
    v.field("Gun4Btn", Gun4Btn);
    v.field("Gun5Btn", Gun5Btn);
    v.field("CoinsText", CoinsText);
    v.field("CarNameText", CarNameText);
    v.field("CarCountText", CarCountText);
    v.field("GunNameText", GunNameText);
    v.field("ChosenBadge", ChosenBadge);
}

// Registered under its shop name: the in-game GUI has a GuiModel of its own.
void registerGuiModel(engine::ComponentRegistry& types) {
    types.add<GuiModel>("Shopping.GuiModel");
}

} // namespace Structure::TopLayer::Controllers::GuiControllers::Shopping
