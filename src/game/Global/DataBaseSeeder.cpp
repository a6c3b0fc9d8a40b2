/*
 * Brings the saved game in line with the content: settings, game type, cars and guns are read from
 * the resource templates, then added as new rows or merged with the stored ones, which keep what
 * the player owns and chose. Seed opens one write group, settles the settings row, hands its
 * entity to LandGameSeeding and commits once that returns. LandGameSeeding works from the bottom
 * up: a car's guns, the car, and after the last car the game type that lists them. Bad content or
 * a broken save throws before the commit. Both methods share the repositories and the
 * settingsWereStored flag through the run slot.
 */
#include "Global/DataBaseSeeder.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/Entities/GameTypeEntity.h"
#include "Structure/CoreLayer/Interfaces/SaveStorage.h"
#include "Structure/CoreLayer/Models/GameTypeModel.h"
#include "Structure/CoreLayer/Models/GunModel.h"
#include "Structure/CoreLayer/Models/PlayerModel.h"
#include "Structure/CoreLayer/Models/SettingsModel.h"
#include "Structure/Globals.h"
#include "Structure/WriteGroup.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <system_error>

using namespace Structure::CoreLayer::Entities;
using namespace Structure::CoreLayer::Models;
using Structure::CoreLayer::Interfaces::DatabaseError;
namespace SaveStorage = Structure::CoreLayer::Interfaces::SaveStorage;

namespace {

std::string SaveFile() {
    return SaveStorage::DatabaseFilePath();
}

/// The gun id a stored car row names, read straight from the row (its entity holds only the gun).
std::string StoredMainGunId(int carId) {
    return SaveStorage::StoredMainGunId(carId);
}

/// The first model at the path; `what` and `type` (the component's name in content files) are for
/// the message when there is none, which names the files read (or where they were looked for).
template <class Model>
Model& FirstModel(engine::Resources& resources, const std::string& path, const char* what, const char* type,
                  const std::string& context = "") {
    auto models = resources.loadAll<Model>(path);
    if (models.empty())
        throw std::runtime_error(context + "no " + what + " under the resource path '" + path +
                                 "': " + Structure::ContentFiles::NoComponent(resources, path, type));
    // The list holds pointers, so the reference stays good after the list is gone; it names the
    // loaded template's own component, not a copy. Further models under the path are ignored.
    return *models.front();
}

/// The ids the game finds things by, refused when the content is seeded (before anything is
/// written): a model with another id would be stored under it and never be found, or would
/// overwrite the row of the one that has it.
void RequireId(const engine::Component& model, int id, int expected, const std::string& why) {
    // For example, the template at car path 3 with Id 2 is refused with "is 2, but this is car 3
    // ...", instead of taking over the row of car 2.
    if (id != expected)
        throw engine::ContentError(model.gameObject().contentFile(), model.gameObject().path(), "Id",
                                   "is " + std::to_string(id) + ", but " + why);
}

/// A gun is found by its id under its car's guns ("LandGame/players/1/guns/2"): that must be its
/// own template.
void RequireGunFoundById(engine::Resources& resources, const GunModel& gun, const std::string& carPath) {
    const std::string path = carPath + "/guns/" + std::to_string(gun.Id);
    const engine::GameObject* found = resources.load(path);
    // Compares object addresses, not ids, so it also catches duplicates: if two guns of a car both
    // say Id 2, the path ends in "/guns/2" for both, and the one that is not the template found
    // there is refused. A null result, no template at the path, is refused the same way.
    if (found != &gun.gameObject())
        throw engine::ContentError(gun.gameObject().contentFile(), gun.gameObject().path(), "Id",
                                   "is " + std::to_string(gun.Id) + ", but the game finds gun " +
                                       std::to_string(gun.Id) + " of this car at the resource path '" + path +
                                       "', " +
                                       (found == nullptr ? std::string("where there is no template")
                                                         : "which is " + found->contentFile()));
}

// Kept in one place because the count is read from this path and the message about a missing car
// names the same file.
std::string CarCountPath() {
    return Structure::Globals::LandgamePlayersUrl() + "count";
}

int CarCount(engine::Resources& resources) {
    const std::string path = CarCountPath();
    // Named as the file a person edits.
    const std::string file = Structure::ContentFiles::TextFile(resources, path);
    const auto text = resources.loadText(path);
    if (!text)
        throw std::runtime_error("there is no car count text at the resource path '" + path + "' (" + file +
                                 ")");
    // The whole text is the number; surrounding white space (a final line break) is allowed.
    const auto first = text->find_first_not_of(" \t\r\n");
    // A text of nothing but white space gives npos for both searches; digits then stays empty and
    // is refused below along with other non-numbers.
    const auto last = text->find_last_not_of(" \t\r\n");
    const std::string digits =
        first == std::string::npos ? std::string() : text->substr(first, last - first + 1);
    int count = 0;
    // from_chars stops at the first character that does not fit, so success alone is not enough:
    // "12 cars" yields 12 with end at the space, and the end check refuses it. A number too large
    // for int comes back as an error in ec, and "+3" fails because a plus sign is not accepted.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        throw std::runtime_error("the car count text " + file + " holds '" + *text +
                                 "', which is not a whole number");
    // A minus sign does parse, so "-2" gets past the check above and is stopped here, as is "0".
    if (count < 1)
        throw std::runtime_error("the car count text " + file + " holds '" + digits +
                                 "': there must be at least one car");
    return count;
}

} // namespace

GlobalRunSlot::SeederRepositories& DataBaseSeeder::EnsureRepositories() {
    auto& repositories = GlobalRunSlot::atWork().seederRepositories;
    // A filled settings entry means the set was fetched earlier in this run; later calls return
    // the same repositories.
    if (repositories.settings) return repositories;
    repositories.settings = Structure::Globals::GetSettingsRepository();
    repositories.gameType = Structure::Globals::GetGameTypeRepository();
    repositories.gun = Structure::Globals::GetGunRepository();
    repositories.player = Structure::Globals::GetPlayerRepository();
    return repositories;
}

void DataBaseSeeder::Seed(engine::Resources& resources) {
    const auto& settingsRepository = EnsureRepositories().settings;
    // One transaction for the pass: one commit instead of dozens, and a pass that fails part-way
    // leaves the database as it was, so mended content seeds as if for the first time.
    Structure::WriteGroup transaction;
    SaveStorage::CreateLookupIndexes();

    SettingsModel& settingsModel = FirstModel<SettingsModel>(resources, Structure::Globals::SharedResources(),
                                                             "settings model", "SettingsModel");
    RequireId(settingsModel, settingsModel.Id, 1, "the game keeps its settings in row 1");
    auto settingsEntity = std::make_shared<SettingsEntity>(&settingsModel);
    const auto storedSettings = settingsRepository->GetById(settingsEntity->Id);
    // Noted before the Add below creates the row. LandGameSeeding needs to know whether the save
    // had settings when the pass began, and after the Add a fresh look-up could no longer tell.
    GlobalRunSlot::atWork().settingsWereStored = storedSettings != nullptr;
    // Unlike guns, cars and the game type, a stored settings row is not refreshed from the
    // content: it stays as it is unless its coins are negative. The content entity is still passed
    // on, for its Id.
    if (!storedSettings) {
        settingsRepository->Add(settingsEntity);
    } else if (storedSettings->CoinsCounter < 0) {
        // Coins below zero are nothing a player can own; the count starts again from none.
        engine::log().warn("the saved game in '{}' holds {} coins; counting from 0", SaveFile(),
                           storedSettings->CoinsCounter);
        storedSettings->CoinsCounter = 0;
        settingsRepository->Update(storedSettings);
    }
    LandGameSeeding(resources, settingsEntity);
    // Reached when nothing above threw; an exception leaves the function before this line, and the
    // group ends uncommitted.
    transaction.Commit();
}

void DataBaseSeeder::LandGameSeeding(engine::Resources& resources,
                                     const std::shared_ptr<SettingsEntity>& settingsEntity) {
    const auto& repositories = EnsureRepositories();
    const auto& gameTypeRepository = repositories.gameType;
    const auto& gunRepository = repositories.gun;
    const auto& playerRepository = repositories.player;
    GameTypeModel& gameTypeModel = FirstModel<GameTypeModel>(
        resources, Structure::Globals::LandGameControllersUrl(), "game type model", "GameTypeModel");
    RequireId(gameTypeModel, gameTypeModel.Id, 1, "the game keeps its progress in game type 1");
    auto gameTypeEntity = std::make_shared<GameTypeEntity>(&gameTypeModel);
    gameTypeEntity->SettingsId = settingsEntity->Id;
    // Read before anything of this pass is written.
    const auto storedGameType = gameTypeRepository->GetById(gameTypeEntity->Id);
    const bool settingsWereStored = GlobalRunSlot::atWork().settingsWereStored;
    // The two rows are written in the same transaction, so a save has both or neither. Settings
    // present with no game type gives true != false and is refused, and so is the reverse; a first
    // run has neither and passes.
    if (settingsWereStored != (storedGameType != nullptr))
        throw DatabaseError(
            "the saved game in '" + SaveFile() + "' is broken: it has " +
            (settingsWereStored ? "settings row " : "no settings row ") + std::to_string(settingsEntity->Id) +
            " but " + (storedGameType ? "game type " : "no game type ") + std::to_string(gameTypeEntity->Id));
    if (storedGameType && storedGameType->Level < 1)
        throw DatabaseError("the saved game in '" + SaveFile() + "' is at level " +
                            std::to_string(storedGameType->Level) + ", but levels start at 1");

    const int count = CarCount(resources);
    std::string carFiles; // for a message: where the cars were read from
    // Cars are numbered from 1 without gaps: a count of 3 reads the paths ending in 1, 2 and 3,
    // and a template at 4 would not be looked at. The count and the templates therefore have to be
    // changed together.
    for (int i = 1; i <= count; ++i) {
        const std::string carPath = Structure::Globals::LandgamePlayersUrl() + std::to_string(i);
        // The last argument is the start of a sentence that FirstModel finishes: "... says 3 cars,
        // but car 3 has " runs on into "no car model under the resource path ...".
        PlayerModel& carModel = FirstModel<PlayerModel>(
            resources, carPath, "car model", "PlayerModel",
            "the car count text " + Structure::ContentFiles::TextFile(resources, CarCountPath()) + " says " +
                std::to_string(count) + " cars, but car " + std::to_string(i) + " has ");
        RequireId(carModel, carModel.Id, i,
                  "this is car " + std::to_string(i) + " (the resource path '" + carPath +
                      "'), and the game finds a car by its id");
        auto playerEntity = std::make_shared<PlayerEntity>(&carModel);
        // Read before the gun loop writes anything for this car, so its MainGun reflects the save
        // as it was found; a gun row added below cannot stand in for one that was missing.
        const auto storedPlayer = playerRepository->GetById(playerEntity->Id);
        carFiles += (carFiles.empty() ? "" : ", ") + carModel.gameObject().contentFile();

        std::string gunFiles;
        // Finding no guns is not an error at this point. A stored car goes on with its stored main
        // gun, while a new car fails further down, where the empty gunFiles selects the message.
        for (GunModel* gunModel : resources.loadAll<GunModel>(carPath + "/guns")) {
            RequireGunFoundById(resources, *gunModel, carPath);
            gunFiles += (gunFiles.empty() ? "" : ", ") + gunModel->gameObject().contentFile();
            auto gunEntity = std::make_shared<GunEntity>(gunModel);
            if (const auto storedGun = gunRepository->GetById(gunEntity->Id)) {
                // Ownership is the one thing taken over from the stored gun; the rest of the row
                // is rewritten from the template, so changed content reaches existing saves.
                gunEntity->IsBought = storedGun->IsBought;
                gunRepository->Update(gunEntity);
            } else {
                // A gun the save does not know yet keeps the template's IsBought, so one marked as
                // bought in the content belongs to the player at once, even in an old save.
                gunRepository->Add(gunEntity);
            }
            // Both new and known guns join the list, in the order loadAll gives them; that order
            // decides the starting gun of a new car.
            playerEntity->GunsList.push_back(gunEntity);
        }
        playerEntity->GameTypeId = gameTypeEntity->Id;

        if (storedPlayer) {
            // The entity has no gun to name here, so the message takes the id from the row itself.
            if (!storedPlayer->MainGun)
                throw DatabaseError("the saved game in '" + SaveFile() + "' is broken: car " +
                                    std::to_string(storedPlayer->Id) + " carries gun " +
                                    StoredMainGunId(storedPlayer->Id) + ", which is not stored");
            playerEntity->IsBought = storedPlayer->IsBought;
            // The player's choice is kept as stored; it is not looked up again in GunsList.
            playerEntity->MainGun = storedPlayer->MainGun;
            playerRepository->Update(playerEntity);
        } else {
            playerEntity->MainGun = nullptr;
            // A new car starts with its first bought gun in list order: with guns 1, 2 and 3 of
            // which 2 and 3 are bought, it carries gun 2.
            for (const auto& gun : playerEntity->GunsList)
                if (gun->IsBought) {
                    playerEntity->MainGun = gun;
                    break;
                }
            if (!playerEntity->MainGun)
                throw std::runtime_error(
                    "car " + std::to_string(playerEntity->Id) + " (" + carModel.gameObject().contentFile() +
                    ") has no bought gun under '" + carPath + "/guns', so it has no gun to start with: " +
                    (gunFiles.empty()
                         ? Structure::ContentFiles::NoComponent(resources, carPath + "/guns", "GunModel")
                         : "the IsBought of every GunModel is false (" + gunFiles + ")"));
            // The car is written after its guns, so the main gun it refers to already has its row.
            playerRepository->Add(playerEntity);
        }
        gameTypeEntity->Players.push_back(playerEntity);
    }

    // Captures the entity by reference and reads Players when called, so it is of use only after
    // the loop above has filled the list. By then IsBought of a stored car holds the saved value,
    // not the template's. Returns null when no car is bought.
    const auto firstBought = [&gameTypeEntity]() -> std::shared_ptr<PlayerEntity> {
        for (const auto& car : gameTypeEntity->Players)
            if (car->IsBought) return car;
        return nullptr;
    };
    if (storedGameType) {
        // Progress comes from the save: a player at level 7 stays there whatever level the
        // template gives.
        gameTypeEntity->Level = storedGameType->Level;
        gameTypeEntity->MainPlayer = storedGameType->MainPlayer;
        if (!gameTypeEntity->MainPlayer->IsBought) {
            // A car the player never bought cannot be the one they drive: the first bought one is.
            auto bought = firstBought();
            // Thrown before the game type is updated; the car and gun rows already written in this
            // pass are covered by the transaction that Seed opened.
            if (!bought) throw DatabaseError("the saved game in '" + SaveFile() + "' owns no car at all");
            engine::log().warn("the saved game in '{}' chose car {}, which is not bought; driving car {}",
                               SaveFile(), gameTypeEntity->MainPlayer->Id, bought->Id);
            gameTypeEntity->MainPlayer = bought;
        }
        // Set after the possible replacement above so that id and entity agree: if the save chose
        // unbought car 3 and car 1 is the first bought one, both now say 1.
        gameTypeEntity->MainPlayerId = gameTypeEntity->MainPlayer->Id;
        gameTypeRepository->Update(gameTypeEntity);
    } else {
        gameTypeEntity->MainPlayer = firstBought();
        // With no stored game type there is no earlier choice to fall back on, so the content has
        // to offer at least one bought car; carFiles lists the templates where that can be set.
        if (!gameTypeEntity->MainPlayer)
            throw std::runtime_error("none of the " + std::to_string(count) +
                                     " cars under the resource path '" +
                                     Structure::Globals::LandgamePlayersUrl() +
                                     "' is bought, so there is no car to start with: the IsBought of every "
                                     "PlayerModel is false (" +
                                     carFiles + ")");
        // Written last, when the cars it lists and its main car have their rows.
        gameTypeRepository->Add(gameTypeEntity);
    }
}
