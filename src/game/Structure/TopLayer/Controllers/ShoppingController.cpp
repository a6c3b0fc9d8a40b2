/*
 * Runs the shop: puts the selected car and gun on the stand, sells them for coins and saves the
 * pair chosen for the road. At start it loads the car templates and hooks itself to the screen,
 * whose events then drive everything else. A car selection has to arrive before its gun selection,
 * because the gun is mounted on the car shown. The selected entities are kept between events, and
 * buying and saving work on them. Buying stores ownership and saving stores the choice, so they
 * are separate steps, and saving demands that both items are already owned.
 */
#include "Structure/TopLayer/Controllers/ShoppingController.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/CoreLayer/Helpers/AndroidHelper.h"
#include "Structure/CoreLayer/Models/GunModel.h"
#include "Structure/CoreLayer/Models/PlayerModel.h"
#include "Structure/Globals.h"
#include "Structure/TopLayer/Controllers/GuiControllers/Shopping/GuiMainController.h"
#include "Structure/TopLayer/Controllers/ShowroomCopy.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Time.h"

#include <charconv>
#include <exception>
#include <string>
#include <system_error>

namespace Structure::TopLayer::Controllers {

using CoreLayer::DatabaseServices::SettingsUpdateService;
using CoreLayer::Helpers::AndroidHelper;
using CoreLayer::Interfaces::Objects::IPlayer;
using CoreLayer::Models::GunModel;
using CoreLayer::Models::PlayerModel;

void registerShoppingController(engine::ComponentRegistry& types) {
    types.add<ShoppingController>("ShoppingController");
}

namespace {
/// The count text parsed as a whole decimal number (surrounding white space allowed).
bool ParseCount(const std::string& text, int& count) {
    // The whole trimmed text has to be a number: " 12\n" gives 12, while "12a" fails because
    // parsing stops at the "a" before the end. Blank text and numbers too large for an int fail
    // too.
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    std::size_t end = text.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos) return false;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    auto [ptr, ec] = std::from_chars(first, last, count);
    return ec == std::errc() && ptr == last;
}
} // namespace

ShoppingController::ShoppingController()
    : _buySucceddedObservable(engine::Action::noop()), _saveSucceddedObservable(engine::Action::noop()) {}

ShoppingController::~ShoppingController() = default;

void ShoppingController::describe(engine::FieldVisitor& v) {
    v.field("guiMainController", guiMainController);
    v.field("centerPoint", centerPoint);
    v.field("PurchaseClip", PurchaseClip);
    v.field("RefusedClip", RefusedClip);
}

void ShoppingController::playClip(const engine::Asset<engine::AudioClip>& clip) {
    // A clip that is not set simply means no sound. The audio source is made on the first clip
    // that is played and reused afterwards.
    if (!clip) return;
    if (!_audioSource) {
        auto& source = gameObject().addComponent<engine::AudioSource>();
        source.ignoreListenerPause = true;
        _audioSource.reset(&source);
    }
    _audioSource->playOneShot(clip.value);
}

void ShoppingController::onStart() {
    engine::Time::setTimeScale(1);
    // Has to run before the first car is shown, because selectedPlayerChanged looks for its
    // template in the list filled here.
    loadPlayers();
    _playerRepository = Globals::GetPlayerRepository();
    _gameTypeRepository = Globals::GetGameTypeRepository();
    _gunRepository = Globals::GetGunRepository();

    std::shared_ptr<CoreLayer::Entities::GameTypeEntity> gameType;
    try {
        gameType = _gameTypeRepository->GetById(GameTypeId);
        if (!gameType) engine::log().error("the shop: the saved game has no game type {}", GameTypeId);
    } catch (const std::exception& e) {
        // The shop has nothing to sell, but its back button still leads out.
        engine::log().error("the shop cannot read game type {} from the saved game: {}", GameTypeId,
                            e.what());
    }

    GuiControllers::Shopping::GuiMainController* gui = guiMainController.get();
    if (gui == nullptr) {
        engine::log().error("the shop controller on {} has no shop screen (guiMainController is not set)",
                            Structure::ContentFiles::Object(gameObject()));
        return;
    }
    gui->ShoopingController(this);
    // Both selection listeners are added before ShowDeafultPlayerdata, which sets off the first
    // car and gun selection; added later, they would miss it and the stand would start empty.
    gui->AddSelectedPlayerChangedAction({this, &ShoppingController::selectedPlayerChanged});
    gui->AddSelectedGunChangedAction({this, &ShoppingController::selectedGunChanged});
    if (gameType) gui->ShowDeafultPlayerdata(gameType);
    // The buttons are wired even when no game type could be read, which keeps the way back open.
    gui->AddBuyBtnAction({this, &ShoppingController::buyBtnClicked});
    gui->AddSaveBtnAction({this, &ShoppingController::saveBtnAction});
    gui->AddBackBtnAction({this, &ShoppingController::backBtnAction});
}

void ShoppingController::loadPlayers() {
    // The "count" text says how many numbered folders to load: a count of 3 loads 1, 2 and 3. A
    // count of zero or less loads none.
    const std::string countPath = Globals::LandgamePlayersUrl() + "count";
    _players.clear();
    int count = 0;
    try {
        const auto text = resources().loadText(countPath);
        if (!text || !ParseCount(*text, count)) {
            engine::log().error("the shop: the car count at \"{}\" is {}", countPath,
                                text ? "not a whole number: '" + *text + "'" : std::string("missing"));
            return;
        }
        for (int i = 1; i <= count; ++i) {
            IPlayer* car = nullptr;
            for (engine::GameObject* t :
                 resources().loadAll(Globals::LandgamePlayersUrl() + std::to_string(i))) {
                car = t->getComponent<IPlayer>();
                if (car != nullptr) break;
            }
            // A number without a car component still adds an empty entry, which the search in
            // selectedPlayerChanged skips.
            _players.emplace_back(car);
        }
    } catch (const std::exception& e) {
        // Cars loaded before the failure stay in the list and can still be shown.
        engine::log().error("the shop cannot load the car templates: {}", e.what());
    }
}

void ShoppingController::takeAway(engine::Ref<engine::GameObject>& shown) {
    if (engine::GameObject* o = shown.get()) {
        // Off the stand now; the destroy itself waits for the end of the frame.
        o->setActive(false);
        o->engine().destroy(o);
    }
    shown.reset();
}

void ShoppingController::selectedPlayerChanged(std::shared_ptr<PlayerEntity> playerEntity) {
    // The gun goes first because it was mounted as a child of the car. Both are taken down even
    // when the new selection is null.
    takeAway(_showedGun);
    takeAway(_showedPlayer);
    _playerEntity = playerEntity;
    if (!playerEntity) return;

    const engine::GameObject* carTemplate = nullptr;
    for (const auto& player : _players) {
        IPlayer* car = player.get();
        if (car == nullptr) continue;
        const engine::GameObject* object = car->GetGameObject();
        const auto* model = object != nullptr ? object->getComponent<PlayerModel>() : nullptr;
        // Templates are matched by the id in their PlayerModel, not by their place in the list, so
        // folder numbers and ids need not agree here.
        if (model != nullptr && model->Id == playerEntity->Id) {
            carTemplate = object;
            break;
        }
    }
    if (carTemplate == nullptr) {
        engine::log().error("the shop has no car template with id {} under \"{}\"; the stand stays empty",
                            playerEntity->Id, Globals::LandgamePlayersUrl());
        return;
    }
    // Without a stand the error is logged and the car is still created, only with no parent
    // transform.
    engine::Transform* stand = centerPoint ? &centerPoint->transform() : nullptr;
    if (stand == nullptr)
        engine::log().error("the shop controller on {} has no centerPoint",
                            Structure::ContentFiles::Object(gameObject()));
    const auto copy = ShowroomCopy(*carTemplate);
    _showedPlayer.reset(&engine().instantiate(*copy, stand));
}

void ShoppingController::selectedGunChanged(std::shared_ptr<GunEntity> gunEntity) {
    takeAway(_showedGun);
    // Stored before the gun is mounted, so a gun whose model cannot be loaded can still be bought
    // and saved.
    _gunEntity = gunEntity;
    if (!gunEntity) return;
    engine::GameObject* car = _showedPlayer.get();
    const auto* carModel = car != nullptr ? car->getComponent<PlayerModel>() : nullptr;
    if (carModel == nullptr) {
        engine::log().error("the shop shows no car to mount gun {} on", gunEntity->Id);
        return;
    }
    // The path is built from the id of the car on show: gun 3 of car 2 is looked up under
    // "2/guns/3" below the players' folder.
    const std::string path = Globals::LandgamePlayersUrl() + std::to_string(carModel->Id) + "/guns/" +
                             std::to_string(gunEntity->Id);
    const engine::GameObject* gunTemplate = nullptr;
    try {
        for (engine::GameObject* t : resources().loadAll(path)) {
            const auto* model = t->getComponent<GunModel>();
            if (model != nullptr && model->Id == gunEntity->Id) {
                gunTemplate = t;
                break;
            }
        }
    } catch (const std::exception& e) {
        engine::log().error("the shop cannot load the gun at \"{}\": {}", path, e.what());
        return;
    }
    if (gunTemplate == nullptr) {
        engine::log().error("the shop has no gun template with id {} at \"{}\"; the car stands without it",
                            gunEntity->Id, path);
        return;
    }
    const auto copy = ShowroomCopy(*gunTemplate);
    // Parenting the gun to the car's transform makes it follow the car on the stand.
    _showedGun.reset(&engine().instantiate(*copy, &car->transform()));
}

void ShoppingController::buyBtnClicked() {
    if (!_playerEntity || !_gunEntity) return; // nothing selected: nothing to buy
    // An owned item costs nothing: with an owned car and a gun priced 300, the total is 300.
    const long long carPrice = _playerEntity->IsBought ? 0 : _playerEntity->PriceValue;
    const long long gunPrice = _gunEntity->IsBought ? 0 : _gunEntity->PriceValue;
    const long long total = carPrice + gunPrice;
    SettingsUpdateService* settings = nullptr;
    try {
        settings = &SettingsUpdateService::GetInstance();
    } catch (const std::exception& e) {
        engine::log().error("the shop cannot read the coins: {}", e.what());
        return;
    }
    // Coins equal to the total are enough; only a smaller balance is refused, before anything is
    // changed.
    if (settings->GetCoinsCounter() < total) {
        playClip(RefusedClip);
        AndroidHelper::ShowAndroidToastMessage(services(), "No Enogh Coins");
        return;
    }

    // The old ownership flags are kept so that a failed store can put them back.
    const bool carWasBought = _playerEntity->IsBought;
    // The gun is looked up by id in the car's own list, since it is the car entity that is handed
    // to the repository.
    std::shared_ptr<GunEntity> listGun;
    for (const auto& gun : _playerEntity->GunsList) {
        if (gun && gun->Id == _gunEntity->Id) {
            listGun = gun;
            break;
        }
    }
    const bool listGunWasBought = listGun && listGun->IsBought;
    // The flags are set before the store because the Update inside it receives the car entity as
    // it stands at that moment.
    _playerEntity->IsBought = true;
    if (listGun) listGun->IsBought = true;
    try {
        // The coins, the car row, its gun rows and its links: one change, both or neither.
        settings->DecreaseCoinsTogetherWith(static_cast<int>(total),
                                            [this] { _playerRepository->Update(_playerEntity); });
    } catch (const std::exception& e) {
        // Puts the flags back, so the car and its listed gun do not look owned after a purchase
        // that was not stored.
        _playerEntity->IsBought = carWasBought;
        if (listGun) listGun->IsBought = listGunWasBought;
        engine::log().error(
            "the shop could not store the purchase of car {} with gun {} (nothing was spent): {}",
            _playerEntity->Id, _gunEntity->Id, e.what());
        return;
    }
    playClip(PurchaseClip);
    // Raised only once the store has succeeded, so listeners may treat the pair as paid for.
    _buySucceddedObservable.raise();
    AndroidHelper::ShowAndroidToastMessage(services(), "Successfully Done");
}

void ShoppingController::saveBtnAction() {
    if (!_gunEntity || !_playerEntity || !_gunEntity->IsBought || !_playerEntity->IsBought) {
        AndroidHelper::ShowAndroidToastMessage(services(), "you must buy them first");
        return;
    }
    std::shared_ptr<CoreLayer::Entities::GameTypeEntity> gameType;
    try {
        // The game type is asked for again, and the shown car is looked up in it by id, so the
        // main car set below is one of that game type's own cars.
        gameType = _gameTypeRepository->GetById(GameTypeId);
    } catch (const std::exception& e) {
        engine::log().error("the shop cannot save: game type {} cannot be read: {}", GameTypeId, e.what());
        return;
    }
    if (!gameType) {
        engine::log().error("the shop cannot save: the saved game has no game type {}", GameTypeId);
        return;
    }
    std::shared_ptr<PlayerEntity> chosen;
    for (const auto& car : gameType->Players) {
        if (car && car->Id == _playerEntity->Id) {
            chosen = car;
            break;
        }
    }
    if (!chosen) {
        engine::log().error("the shop cannot save: car {} is not among the cars of game type {}",
                            _playerEntity->Id, GameTypeId);
        return;
    }
    // The gun is set on the car and the car on the game type, so the single Update below carries
    // both choices.
    chosen->MainGun = _gunEntity;
    gameType->MainPlayer = chosen;
    try {
        _gameTypeRepository->Update(gameType);
    } catch (const std::exception& e) {
        engine::log().error("the shop could not save car {} with gun {}: {}", chosen->Id, _gunEntity->Id,
                            e.what());
        // Leaves without the success event, so the screen is not told of a save that failed.
        return;
    }
    AndroidHelper::ShowAndroidToastMessage(services(), "saved successfully " +
                                                           std::to_string(gameType->MainPlayer->MainGun->Id));
    _saveSucceddedObservable.raise();
}

// Stores nothing on the way out: purchases were stored when they were made, but a selection that
// was not saved does not become the road's choice.
void ShoppingController::backBtnAction() {
    auto& e = engine();
    if (!e.canLoadScene("level_1")) {
        engine::log().warn("there is no scene named 'level_1' in this build; staying in the shop");
        return;
    }
    e.loadScene("level_1");
}

} // namespace Structure::TopLayer::Controllers
