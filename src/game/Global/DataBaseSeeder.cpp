#include "Global/DataBaseSeeder.h"

#include "Structure/CoreLayer/Entities/GameTypeEntity.h"
#include "Structure/CoreLayer/Models/GameTypeModel.h"
#include "Structure/CoreLayer/Models/GunModel.h"
#include "Structure/CoreLayer/Models/PlayerModel.h"
#include "Structure/CoreLayer/Models/SettingsModel.h"
#include "Structure/Globals.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"

#include "engine/Engine.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <system_error>

using namespace Structure::CoreLayer::Entities;
using namespace Structure::CoreLayer::Models;
using Structure::InfraStructureLayer::Database::SqliteDatabase::SqliteTransaction;

std::shared_ptr<Structure::CoreLayer::Interfaces::Repositories::ISettingsRepository>
    DataBaseSeeder::settingsRepository;
std::shared_ptr<Structure::CoreLayer::Interfaces::Repositories::IGameTypeRepository>
    DataBaseSeeder::gameTypeRepository;
std::shared_ptr<Structure::CoreLayer::Interfaces::Repositories::IGunRepository> DataBaseSeeder::gunRepository;
std::shared_ptr<Structure::CoreLayer::Interfaces::Repositories::IPlayerRepository>
    DataBaseSeeder::playerRepository;

namespace {

template <class Model>
Model& FirstModel(const std::string& path, const char* what) {
    auto models = engine::Engine::current().resources().loadAll<Model>(path);
    if (models.empty())
        throw std::runtime_error(std::string("no ") + what + " under the resource path '" + path + "'");
    return *models.front();
}

int CarCount() {
    const std::string path = Structure::Globals::LandgamePlayersUrl() + "count";
    const auto text = engine::Engine::current().resources().loadText(path);
    if (!text) throw std::runtime_error("there is no car count text at the resource path '" + path + "'");
    // The whole text is the number; surrounding white space (a final line break) is allowed.
    const auto first = text->find_first_not_of(" \t\r\n");
    const auto last = text->find_last_not_of(" \t\r\n");
    const std::string digits =
        first == std::string::npos ? std::string() : text->substr(first, last - first + 1);
    int count = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        throw std::runtime_error("the car count text at the resource path '" + path + "' holds '" + *text +
                                 "', which is not a whole number");
    return count;
}

} // namespace

void DataBaseSeeder::EnsureRepositories() {
    if (settingsRepository) return;
    settingsRepository = Structure::Globals::GetSettingsRepository();
    gameTypeRepository = Structure::Globals::GetGameTypeRepository();
    gunRepository = Structure::Globals::GetGunRepository();
    playerRepository = Structure::Globals::GetPlayerRepository();
}

void DataBaseSeeder::Seed() {
    EnsureRepositories();
    // One transaction for the pass: one commit instead of dozens, and a pass that fails part-way
    // leaves the database as it was, so mended content seeds as if for the first time.
    SqliteTransaction transaction;

    auto settingsEntity = std::make_shared<SettingsEntity>(
        &FirstModel<SettingsModel>(Structure::Globals::SharedResources(), "settings model"));
    if (!settingsRepository->GetById(settingsEntity->Id)) settingsRepository->Add(settingsEntity);
    LandGameSeeding(settingsEntity);
    transaction.Commit();
}

void DataBaseSeeder::LandGameSeeding(const std::shared_ptr<SettingsEntity>& settingsEntity) {
    auto gameTypeEntity = std::make_shared<GameTypeEntity>(
        &FirstModel<GameTypeModel>(Structure::Globals::LandGameControllersUrl(), "game type model"));
    gameTypeEntity->SettingsId = settingsEntity->Id;
    // Read before anything of this pass is written.
    const auto storedGameType = gameTypeRepository->GetById(gameTypeEntity->Id);

    const int count = CarCount();
    for (int i = 1; i <= count; ++i) {
        const std::string carPath = Structure::Globals::LandgamePlayersUrl() + std::to_string(i);
        auto playerEntity = std::make_shared<PlayerEntity>(&FirstModel<PlayerModel>(carPath, "car model"));
        const auto storedPlayer = playerRepository->GetById(playerEntity->Id);

        for (GunModel* gunModel :
             engine::Engine::current().resources().loadAll<GunModel>(carPath + "/guns")) {
            auto gunEntity = std::make_shared<GunEntity>(gunModel);
            if (const auto storedGun = gunRepository->GetById(gunEntity->Id)) {
                gunEntity->IsBought = storedGun->IsBought;
                gunRepository->Update(gunEntity);
            } else {
                gunRepository->Add(gunEntity);
            }
            playerEntity->GunsList.push_back(gunEntity);
        }
        playerEntity->GameTypeId = gameTypeEntity->Id;

        if (storedPlayer) {
            playerEntity->IsBought = storedPlayer->IsBought;
            playerEntity->MainGun =
                storedPlayer->MainGun ? storedPlayer->MainGun : std::make_shared<GunEntity>();
            playerRepository->Update(playerEntity);
        } else {
            playerEntity->MainGun = nullptr;
            for (const auto& gun : playerEntity->GunsList)
                if (gun->IsBought) {
                    playerEntity->MainGun = gun;
                    break;
                }
            if (!playerEntity->MainGun)
                throw std::runtime_error("car " + std::to_string(playerEntity->Id) +
                                         " at the resource path '" + carPath + "' has no bought gun under '" +
                                         carPath + "/guns', so it has no gun to start with");
            playerRepository->Add(playerEntity);
        }
        gameTypeEntity->Players.push_back(playerEntity);
    }

    if (storedGameType) {
        gameTypeEntity->Level = storedGameType->Level;
        gameTypeEntity->MainPlayer = storedGameType->MainPlayer;
        gameTypeEntity->MainPlayerId = storedGameType->MainPlayer->Id;
        gameTypeRepository->Update(gameTypeEntity);
    } else {
        gameTypeEntity->MainPlayer = std::make_shared<PlayerEntity>();
        for (const auto& car : gameTypeEntity->Players)
            if (car->IsBought) {
                gameTypeEntity->MainPlayer = car;
                break;
            }
        gameTypeRepository->Add(gameTypeEntity);
    }
}
