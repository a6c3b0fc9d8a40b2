/*
 * Draws the shop screen for the car and gun being looked at, and updates it after a purchase or a
 * save. A car change from the browser reaches selectedPlayerChangedAction, which hands the car to
 * the gun chooser; the chooser's own change event then sets the gun. Both handlers end in
 * updateGui, which calls showDetails for names, arrows and gun buttons and then sets prices, BUY
 * and SAVE. The purchase and save handlers adjust the buttons directly and call showDetails alone.
 * Layout positions are recorded in onCreate, before drawing moves anything.
 */
#include "Structure/TopLayer/Controllers/GuiControllers/Shopping/GuiMainController.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/TopLayer/Controllers/GuiControllers/ChildText.h"
#include "Structure/TopLayer/Controllers/ShoppingController.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Widgets.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

namespace Structure::TopLayer::Controllers::GuiControllers::Shopping {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    // An unset reference is skipped here and in the helpers below, so a screen may lack a widget
    // without stopping the rest of the update.
    if (engine::GameObject* o = object.get()) o->setActive(active);
}
template <class W>
void SetActive(const engine::Ref<W>& widget, bool active) {
    if (W* w = widget.get()) w->gameObject().setActive(active);
}
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->setText(std::move(value));
}
/// The text of the child `name` of a button (the notes beside BUY and SAVE), or nullptr.
engine::Text* NoteOf(const engine::Ref<engine::Button>& button, const char* name) {
    // Three things may be missing: the button, the named child, or a text on that child. Each ends
    // in nullptr, which SetNote ignores.
    engine::Button* b = button.get();
    engine::GameObject* o = b == nullptr ? nullptr : b->gameObject().find(name);
    return o == nullptr ? nullptr : o->getComponent<engine::Text>();
}
void SetNote(const engine::Ref<engine::Button>& button, const char* name, std::string value) {
    if (engine::Text* t = NoteOf(button, name)) t->setText(std::move(value));
}
/// The coin balance, or nullopt when it cannot be read (showDetails says so).
std::optional<long long> Balance() {
    try {
        return CoreLayer::DatabaseServices::SettingsUpdateService::GetInstance().GetCoinsCounter();
    } catch (const std::exception&) {
        // An empty result keeps an unreadable balance apart from a balance of 0, which would show
        // a shortfall.
        return std::nullopt;
    }
}
/// The widget that places a panel on the screen; its offset is the panel's position.
engine::Widget* Placement(const engine::Ref<engine::GameObject>& panel) {
    engine::GameObject* o = panel.get();
    return o == nullptr ? nullptr : o->getComponent<engine::Widget>();
}

// Gun buttons: the selected one lit, the others plain; the state line coloured by what it says.
constexpr engine::Color kGunColor{0.231f, 0.282f, 0.447f, 1};     // #3b4872
constexpr engine::Color kSelectedGunColor{1, 0.784f, 0.239f, 1};  // #ffc83d
constexpr engine::Color kGunNameColor{0.957f, 0.965f, 0.984f, 1}; // #f4f6fb
constexpr engine::Color kSelectedNameColor{0.165f, 0.114f, 0, 1}; // #2a1d00
constexpr engine::Color kPriceColor{1, 0.784f, 0.239f, 1};        // #ffc83d
constexpr engine::Color kOwnedColor{0.235f, 0.812f, 0.431f, 1};   // #3ccf6e
// Dark like the selected name, because kPriceColor equals kSelectedGunColor: a price in its usual
// colour would vanish on the lit button.
constexpr engine::Color kOnSelectedStateColor{0.165f, 0.114f, 0, 1};

} // namespace

GuiMainController::GuiMainController()
    : _buyBtnObservable(engine::Action::noop()), _saveBtnAction(engine::Action::noop()),
      _backBtnObservable(engine::Action::noop()) {}

void GuiMainController::describe(engine::FieldVisitor& v) {
    v.field("guiModel", guiModel);
}

Shopping::GuiModel* GuiMainController::model() const {
    return guiModel.get();
}

void GuiMainController::findSelectControllers() {
    // The argument true presumably matters for inactive children; both results may be null, and
    // callers check for that.
    GuiPlayerSelectController.reset(getComponentInChildren<IGuiPlayerSelectController>(true));
    GuiGunSelectController.reset(getComponentInChildren<IGuiGunSelectController>(true));
}

void GuiMainController::onCreate() {
    findSelectControllers();
    // A model set through the described field wins; the one on this object is the fallback.
    if (!guiModel) guiModel.reset(getComponent<Shopping::GuiModel>());
    if (!GuiPlayerSelectController)
        engine::log().error("the shop screen {} has no car browser on it or below it",
                            Structure::ContentFiles::Object(gameObject()));
    if (!GuiGunSelectController)
        engine::log().error("the shop screen {} has no gun chooser on it or below it",
                            Structure::ContentFiles::Object(gameObject()));
    Shopping::GuiModel* m = model();
    if (m == nullptr) {
        engine::log().error("the shop screen {} has no widgets (guiModel is not set)",
                            Structure::ContentFiles::Object(gameObject()));
        return;
    }
    // The authored height has to be read before updateGui first moves the panel, since it is what
    // the panel returns to for a car not yet owned.
    if (engine::Widget* gunPanel = Placement(m->GunPricePanel)) _gunPriceYPosition = gunPanel->offset.y;
    const auto buttons = m->GunButtons();
    // Authored positions again, read before showDetails shifts the buttons. A missing button
    // records 0.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        _gunButtonX[i] = buttons[i] != nullptr ? buttons[i]->offset.x : 0;
    showDetails();
}

ShoppingController* GuiMainController::ShoopingController() const {
    return _shoppingController.get();
}

void GuiMainController::ShoopingController(ShoppingController* value) {
    _shoppingController.reset(value);
    // A null value just drops the reference; there is nothing to join.
    if (value == nullptr) return;
    value->AddBuySeccededAction({this, &GuiMainController::buySuccededAction});
    value->AddSaveSucceddedAction({this, &GuiMainController::saveSuccedded});
}

void GuiMainController::AddSelectedPlayerChangedAction(const PlayerChangedCallback& action) {
    // Joins nothing while no browser has been found, so callers should come after onCreate or
    // ShowDeafultPlayerdata, which do the lookup.
    if (auto* browser = GuiPlayerSelectController.get()) browser->AddSelectedPlayerChangedAction(action);
}

void GuiMainController::AddSelectedGunChangedAction(const GunChangedCallback& action) {
    if (auto* chooser = GuiGunSelectController.get()) chooser->AddSelectedGunChanged(action);
}

void GuiMainController::ShowDeafultPlayerdata(const std::shared_ptr<GameTypeEntity>& GameTypeEntity) {
    // Looked up again, so this call does not depend on onCreate having found the two.
    findSelectControllers();
    _gameTypeEntity = GameTypeEntity;
    _players = GameTypeEntity ? GameTypeEntity->Players : std::vector<std::shared_ptr<PlayerEntity>>{};
    // The saved choice, kept as ids for the badge and the "IN USE" label. A main car without a gun
    // stores gun id 0; without a main car the earlier ids stay.
    if (GameTypeEntity && GameTypeEntity->MainPlayer) {
        _chosenPlayerId = GameTypeEntity->MainPlayer->Id;
        _chosenGunId = GameTypeEntity->MainPlayer->MainGun ? GameTypeEntity->MainPlayer->MainGun->Id : 0;
    }
    auto* browser = GuiPlayerSelectController.get();
    auto* chooser = GuiGunSelectController.get();
    if (browser == nullptr || chooser == nullptr) return; // logged on creation
    // Both lists are joined before the browser is asked to show its car, so a change raised during
    // that call already reaches this screen.
    browser->AddSelectedPlayerChangedAction({this, &GuiMainController::selectedPlayerChangedAction});
    chooser->AddSelectedGunChanged({this, &GuiMainController::selectedGunChangedAction});
    browser->ShowDeafultPlayer(GameTypeEntity);
}

void GuiMainController::selectedPlayerChangedAction(std::shared_ptr<PlayerEntity> player) {
    _selectedPlayer = std::move(player);
    _justBought = false;
    // A car without guns to offer leaves the previous car's gun behind; it is not this car's.
    _selectedGun = nullptr;
    // The chooser raises its change inside this call, which sets _selectedGun to the car's main
    // gun. For a null car it raises nothing, and the updateGui below is what refreshes the screen.
    if (auto* chooser = GuiGunSelectController.get()) chooser->ShowDeafultGun(_selectedPlayer);
    updateGui();
}

void GuiMainController::selectedGunChangedAction(std::shared_ptr<GunEntity> gun) {
    _selectedGun = std::move(gun);
    _justBought = false;
    updateGui();
}

void GuiMainController::updateGui() {
    showDetails();
    Shopping::GuiModel* m = model();
    // Details are refreshed above in any case; without both a car and a gun the price panels, BUY
    // and SAVE keep their current state.
    if (m == nullptr || !_selectedGun || !_selectedPlayer) return;
    const bool carBought = _selectedPlayer->IsBought;
    const bool gunBought = _selectedGun->IsBought;
    // Nothing is left to pay for, so the prices and BUY give way to SAVE.
    if (carBought && gunBought) {
        SetActive(m->TotalPricePane, false);
        SetActive(m->CarPricePanel, false);
        SetActive(m->GunPricePanel, false);
        SetActive(m->BuyBtn, false);
        SetActive(m->SaveBtn, true);
        SetNote(m->SaveBtn, kSaveNoteChild, _justBought ? kSaveNote : "");
        return;
    }
    SetActive(m->CarPricePanel, !carBought);
    SetText(m->CarPrice, std::to_string(_selectedPlayer->PriceValue));
    SetActive(m->GunPricePanel, !gunBought);
    SetText(m->GunPrice, std::to_string(_selectedGun->PriceValue));
    // Owned parts count as 0: a car at 5000 not yet bought with an owned gun at 1200 totals 5000.
    // The 0LL operands widen the sum to long long.
    const long long total =
        (carBought ? 0LL : _selectedPlayer->PriceValue) + (gunBought ? 0LL : _selectedGun->PriceValue);
    SetActive(m->TotalPricePane, true);
    SetText(m->TotalPrice, std::to_string(total));
    SetActive(m->BuyBtn, true);
    SetActive(m->SaveBtn, false);
    const std::optional<long long> coins = Balance();
    // With an unreadable balance the note is emptied, not filled with a made-up shortfall.
    SetNote(m->BuyBtn, kBuyNoteChild, coins ? ShortfallText(total, *coins) : std::string());
    // With the car owned, the gun's price takes the car price's place.
    if (engine::Widget* gunPanel = Placement(m->GunPricePanel)) {
        const engine::Widget* carPanel = Placement(m->CarPricePanel);
        // Written on each pass, so going from an owned car back to one for sale restores the
        // recorded height.
        gunPanel->offset.y = carBought && carPanel != nullptr ? carPanel->offset.y : _gunPriceYPosition;
    }
}

void GuiMainController::buySuccededAction() {
    _justBought = true;
    if (Shopping::GuiModel* m = model()) {
        // Note, buttons and panels are set directly, because this handler does not go through
        // updateGui.
        SetNote(m->SaveBtn, kSaveNoteChild, kSaveNote);
        SetActive(m->BuyBtn, false);
        SetActive(m->SaveBtn, true);
        SetActive(m->TotalPricePane, false);
        SetActive(m->GunPricePanel, false);
        SetActive(m->CarPricePanel, false);
    }
    // A gun is one row of the database: bought for one car, it is bought for every car offering it.
    if (_gameTypeEntity && _selectedGun) {
        for (const auto& car : _gameTypeEntity->Players) {
            if (!car) continue;
            for (const auto& gun : car->GunsList) {
                // Compared by Id, not by pointer: the selected gun may be the car's separately
                // read main gun, and other cars can hold their own object for the same gun.
                if (gun && gun->Id == _selectedGun->Id) {
                    gun->IsBought = true;
                    break;
                }
            }
        }
    }
    showDetails();
}

void GuiMainController::saveSuccedded() {
    _justBought = false;
    if (Shopping::GuiModel* m = model()) {
        SetNote(m->SaveBtn, kSaveNoteChild, "");
        SetActive(m->BuyBtn, false);
        // Both buttons are now hidden and stay so until the next car or gun selection runs
        // updateGui.
        SetActive(m->SaveBtn, false);
    }
    if (_selectedPlayer && _selectedGun) {
        // Updated before showDetails, so the badge and the "IN USE" label move to the new choice
        // in this same call.
        _chosenPlayerId = _selectedPlayer->Id;
        _chosenGunId = _selectedGun->Id;
        // Coming back to this car shows the gun it now carries.
        _selectedPlayer->MainGun = _selectedGun;
    }
    showDetails();
}

std::string GuiMainController::ShortfallText(long long price, long long coins) {
    // The equal case counts as covered: a price of 1200 with 1200 coins gives no note, with 900
    // coins "need 300 more".
    return coins >= price ? std::string() : "need " + std::to_string(price - coins) + " more";
}

std::string GuiMainController::OwnedText(bool carOwned, bool gunOwned) {
    // Equal flags mean both or neither: both owned needs no remark, neither gets the joint text.
    // The line below handles the two mixed cases.
    if (carOwned == gunOwned) return carOwned ? std::string() : "car and gun not owned yet";
    return carOwned ? "car owned, gun not owned" : "gun owned, car not owned";
}

void GuiMainController::showDetails() {
    Shopping::GuiModel* m = model();
    if (m == nullptr) return;

    // Reading the balance can throw; catching it here lets the names, arrows and gun buttons still
    // be drawn.
    try {
        SetText(m->CoinsText,
                std::to_string(
                    CoreLayer::DatabaseServices::SettingsUpdateService::GetInstance().GetCoinsCounter()));
    } catch (const std::exception& e) {
        // The shop still shows its cars; the balance is what cannot be read.
        SetText(m->CoinsText, "-");
        engine::log().error("the shop screen cannot read the coin balance: {}", e.what());
    }

    // The list's size stands for "not found". The car is matched by pointer, so it must be the
    // same object as in _players.
    std::size_t index = _players.size();
    for (std::size_t i = 0; i < _players.size(); ++i)
        if (_selectedPlayer && _players[i] == _selectedPlayer) index = i;
    const bool shown = _selectedPlayer != nullptr;
    SetText(m->CarNameText, shown ? _selectedPlayer->Name : std::string());
    // Counted from 1 for the player: index 2 of 8 cars reads "3 / 8". A car that is not in the
    // list leaves the text empty.
    SetText(m->CarCountText, shown && index < _players.size()
                                 ? std::to_string(index + 1) + " / " + std::to_string(_players.size())
                                 : std::string());
    SetActive(m->ChosenBadge, shown && _selectedPlayer->Id == _chosenPlayerId);
    SetText(m->GunNameText, _selectedGun ? _selectedGun->Name : std::string());
    if (engine::GameObject* owned = m->gameObject().find(kOwnedChild))
        if (auto* text = owned->getComponent<engine::Text>())
            text->setText(shown && _selectedGun ? OwnedText(_selectedPlayer->IsBought, _selectedGun->IsBought)
                                                : std::string());
    // No wrapping at the ends, so the arrows go where they lead nowhere.
    SetActive(m->LeftBtn, shown && index < _players.size() && index > 0);
    // For a car not found, index + 1 is past the size, so this arrow is hidden too.
    SetActive(m->RightBtn, shown && index + 1 < _players.size());

    // Gives the reference below an empty list to bind to when no car is shown, so no gun list is
    // copied.
    const std::vector<std::shared_ptr<GunEntity>> none;
    const auto& guns = shown ? _selectedPlayer->GunsList : none;
    const auto buttons = m->GunButtons();
    // The row is authored for five; fewer sit in its middle, spaced as authored.
    const std::size_t offered = std::min(guns.size(), buttons.size());
    // Half the distance between the last button and the last one in use. With authored positions
    // -200, -100, 0, 100, 200 and three guns, the shift is (200 - 0) * 0.5 = 100, placing them at
    // -100, 0, 100. Five guns give 0.
    const float shift =
        offered == 0 ? 0 : (_gunButtonX[buttons.size() - 1] - _gunButtonX[offered - 1]) * 0.5f;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::Button* button = buttons[i];
        if (button == nullptr) continue;
        // Null both past the end of the list and for an empty slot; either way the button is
        // hidden and left otherwise untouched.
        const GunEntity* gun = i < guns.size() ? guns[i].get() : nullptr;
        button->gameObject().setActive(gun != nullptr);
        if (gun == nullptr) continue;
        // Starts from the recorded position, not the current one; otherwise the shift would add up
        // with each call.
        button->offset.x = _gunButtonX[i] + shift;
        // By Id again, so the button lights up even when the selection is the main gun object and
        // not this list element.
        const bool selected = _selectedGun && _selectedGun->Id == gun->Id;
        // Needs the car to match as well, because the same gun can be offered by several cars.
        // _selectedPlayer is set here, as without it the list is empty.
        const bool inUse = _selectedPlayer->Id == _chosenPlayerId && gun->Id == _chosenGunId;
        button->color = selected ? kSelectedGunColor : kGunColor;
        if (engine::Text* name = ChildText(button)) {
            name->setText(gun->Name);
            name->color = selected ? kSelectedNameColor : kGunNameColor;
        }
        if (engine::GameObject* stateObject = button->gameObject().find("State")) {
            if (auto* state = stateObject->getComponent<engine::Text>()) {
                // "IN USE" takes precedence over "OWNED", and the price appears when neither
                // holds.
                state->setText(inUse ? "IN USE" : gun->IsBought ? "OWNED" : std::to_string(gun->PriceValue));
                state->color = selected                 ? kOnSelectedStateColor
                               : inUse || gun->IsBought ? kOwnedColor
                                                        : kPriceColor;
            }
        }
    }
}

void registerGuiMainController(engine::ComponentRegistry& types) {
    // The "Shopping." prefix keeps this name apart from the GuiMainController of the enclosing
    // namespace.
    types.add<GuiMainController>("Shopping.GuiMainController",
                                 {{"BuyBtnClicked", &GuiMainController::BuyBtnClicked},
                                  {"SaveBtnClicked", &GuiMainController::SaveBtnClicked},
                                  {"backBtnClicked", &GuiMainController::backBtnClicked}});
}

} // namespace Structure::TopLayer::Controllers::GuiControllers::Shopping
