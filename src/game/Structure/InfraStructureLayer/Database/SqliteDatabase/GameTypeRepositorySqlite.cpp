/*
 * Stores and loads a game type together with its cars, leaving each car, its guns and links to
 * PlayerRepositorySqlite. The game type row holds the id of the chosen car, while membership in
 * the car list is held by each car row's game type id. Writes wrap the row and all cars in one
 * outer transaction, inside which the car repository opens its own.
 */
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/GameTypeRepositorySqlite.h"

#include "Structure/InfraStructureLayer/Database/RealmDatabase/PlayerRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/ExtesionMethods.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/GameTypeTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/PlayerTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/StatementText.h"

#include <stdexcept>

namespace Structure::InfraStructureLayer::Database::SqliteDatabase {

using RealmDatabase::PlayerRepositorySqlite;
using tables::GameTypeTable;
using tables::PlayerTable;

namespace {
// Checks only that the pointers are set; each car's guns are checked later by the car repository.
// The chosen car is saved by id alone, so its row must come from Players or exist already, or
// GetById will throw.
void RequireStorable(const GameTypeRepositorySqlite::Entity& t) {
    if (!t.MainPlayer)
        throw std::invalid_argument("game type " + std::to_string(t.Id) +
                                    " has no chosen car, so it cannot be stored");
    for (const auto& car : t.Players)
        if (!car)
            throw std::invalid_argument("game type " + std::to_string(t.Id) +
                                        " has a missing car in its car list, so it cannot be stored");
}
} // namespace

// There is no "order by", so the order of the loaded cars is whatever SQLite returns.
std::string GameTypeRepositorySqlite::GetPlayersSelectCommand(int id) {
    return tables::detail::Concat("select ", PlayerTable::Id, " from ", PlayerTable::TableName, " where ",
                                  PlayerTable::GametypeId, "=", ExtesionMethods::ToText(id));
}

std::shared_ptr<GameTypeRepositorySqlite::Entity>
GameTypeRepositorySqlite::Add(const std::shared_ptr<Entity>& t) {
    if (!t) return nullptr;
    RequireStorable(*t);
    SqliteTransaction transaction; // a car that cannot be stored throws below and takes the row back out
    SqliteDataContext::ExecuteNonQuery(GameTypeTable::GetInsertCommand(
        t->Id, t->Level, t->Name, t->MainPlayer->Id, t->SettingsId, t->PictureUrl));
    PlayerRepositorySqlite playerRepository;
    for (const auto& car : t->Players) {
        // Must be set before the car is added, because the car row stores it and
        // GetPlayersSelectCommand finds cars by it. This changes the caller's car objects, and a
        // rollback does not restore them.
        car->GameTypeId = t->Id;
        playerRepository.Add(car);
    }
    transaction.Commit();
    return t;
}

std::shared_ptr<GameTypeRepositorySqlite::Entity> GameTypeRepositorySqlite::GetById(int id) {
    auto reader = SqliteDataContext::ExecuteReaderOrThrow(GameTypeTable::GetSelectCommand(id));
    auto gameType = std::make_shared<Entity>();
    if (!reader->Read()) return nullptr;
    gameType->Id = reader->GetInt32(GameTypeTable::Id);
    gameType->Name = reader->GetText(GameTypeTable::Name);
    gameType->PictureUrl = reader->GetText(GameTypeTable::PictureUrl);
    gameType->SettingsId = reader->GetInt32(GameTypeTable::SettingsId);
    gameType->Level = reader->GetInt32(GameTypeTable::Level);

    PlayerRepositorySqlite playerRepository;
    const int mainPlayerId = reader->GetInt32(GameTypeTable::MainPlayerId);
    // A separate object from the element of Players with the same id. Update saves the cars in
    // Players, so a change made only through MainPlayer does not reach the car's row.
    gameType->MainPlayer = playerRepository.GetById(mainPlayerId);
    if (!gameType->MainPlayer)
        throw DatabaseError("game type " + std::to_string(id) + " in the database file '" +
                            SqliteDataContext::DatabaseFilePath() + "' names car " +
                            std::to_string(mainPlayerId) + " as its chosen car, but there is no such car");
    gameType->MainPlayerId = gameType->MainPlayer->Id;

    auto cars = SqliteDataContext::ExecuteReaderOrThrow(GetPlayersSelectCommand(id));
    // Each car runs its own queries while this reader is open: one for the car, one for its main
    // gun, one for its links and one per linked gun. Three cars with two guns each make 15
    // selects.
    while (cars->Read())
        gameType->Players.push_back(playerRepository.GetById(cars->GetInt32(PlayerTable::Id)));
    return gameType;
}

std::shared_ptr<GameTypeRepositorySqlite::Entity>
GameTypeRepositorySqlite::Update(const std::shared_ptr<Entity>& t) {
    if (!t) return nullptr;
    RequireStorable(*t);
    SqliteTransaction transaction; // as in Add, a car that cannot be stored takes everything back out
    SqliteDataContext::ExecuteUpdate(GameTypeTable::GetUpdateCommand(
        t->Id, t->Level, t->Name, t->MainPlayer->Id, t->SettingsId, t->PictureUrl));
    PlayerRepositorySqlite playerRepository;
    // Unlike Add, this leaves GameTypeId alone: each car is written with the value it already
    // carries.
    for (const auto& car : t->Players)
        playerRepository.Update(car);
    transaction.Commit();
    return t;
}

bool GameTypeRepositorySqlite::Delete(int id) {
    // Loaded first because the ids of the cars to remove come from Players. When GetById throws
    // over an absent chosen car, nothing has been deleted yet.
    const auto gameType = GetById(id);
    if (!gameType) return true;
    SqliteTransaction transaction;
    SqliteDataContext::ExecuteNonQuery(GameTypeTable::getDeleteCommand(id));
    PlayerRepositorySqlite playerRepository;
    // Removes the cars that belong to this game type, with their links; a chosen car outside
    // Players keeps its row.
    for (const auto& car : gameType->Players)
        if (car) playerRepository.Delete(car->Id);
    transaction.Commit();
    return true;
}

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase
