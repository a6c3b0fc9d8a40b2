/*
 * Maps a car to three kinds of row: the car itself, its guns through GunRepositorySqlite, and the
 * links between them. Writes first check the whole car, then run all statements in one transaction
 * that takes effect at Commit. Reads rebuild the car by following the stored ids, with a new gun
 * object for each lookup.
 */
#include "Structure/InfraStructureLayer/Database/RealmDatabase/PlayerRepositorySqlite.h"

#include "Structure/InfraStructureLayer/Database/RealmDatabase/GunRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/PlayerHasGunTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/PlayerTable.h"

#include <stdexcept>
#include <string>

namespace Structure::InfraStructureLayer::Database::RealmDatabase {

using SqliteDatabase::SqliteDataContext;
using SqliteDatabase::SqliteTransaction;
using SqliteDatabase::tables::PlayerHasGunTable;
using SqliteDatabase::tables::PlayerTable;

namespace {
// Checked before the first statement, so a car that cannot be stored leaves nothing behind.
void RequireStorable(const PlayerRepositorySqlite::Entity& car) {
    // The car row takes MainGun->Id, so the pointer has to be set before the statement text is
    // built.
    if (!car.MainGun)
        throw std::invalid_argument("car " + std::to_string(car.Id) + " (" + car.Name +
                                    ") has no main gun, so it cannot be stored");
    // GetById can put a null in GunsList when a link points at an absent gun row; such a car is
    // refused here until that element is removed or replaced.
    for (const auto& gun : car.GunsList)
        if (!gun)
            throw std::invalid_argument("car " + std::to_string(car.Id) + " (" + car.Name +
                                        ") has a missing gun in its gun list, so it cannot be stored");
}
} // namespace

std::shared_ptr<PlayerRepositorySqlite::Entity>
PlayerRepositorySqlite::Add(const std::shared_ptr<Entity>& p) {
    if (!p) return nullptr;
    RequireStorable(*p);
    // Opened after the checks and ended by Commit; an exception in between leaves the scope
    // uncommitted and undoes the writes.
    SqliteTransaction transaction;
    SqliteDataContext::ExecuteNonQuery(
        PlayerTable::GetInsertCommand(p->Id, p->Name, p->PriceValue, p->PriceType, p->IsBought,
                                      p->MainGun->Id, p->GameTypeId, p->PictureUrl));
    GunRepositorySqlite gunRepository;
    // Writes only the guns in GunsList. The main gun contributes just its id to the car row, so
    // its own row is written here only if it is in the list too.
    for (const auto& gun : p->GunsList) {
        gunRepository.Add(gun);
        SqliteDataContext::ExecuteNonQuery(PlayerHasGunTable::GetInsertCommand(p->Id, gun->Id));
    }
    transaction.Commit();
    return p;
}

std::shared_ptr<PlayerRepositorySqlite::Entity> PlayerRepositorySqlite::GetById(int id) {
    auto reader = SqliteDataContext::ExecuteReaderOrThrow(PlayerTable::GetSelectCommand(id));
    auto car = std::make_shared<Entity>();
    if (!reader->Read()) return nullptr;
    car->Id = reader->GetInt32(PlayerTable::Id);
    car->Name = reader->GetText(PlayerTable::Name);
    car->PriceType = reader->GetText(PlayerTable::PriceType);
    car->PictureUrl = reader->GetText(PlayerTable::PictureUrl);
    car->PriceValue = reader->GetInt32(PlayerTable::PriceValue);
    car->IsBought = reader->GetInt32(PlayerTable::IsBought) != 0;
    GunRepositorySqlite gunRepository;
    // Loaded separately from the list below. If gun 3 is both the main gun and in GunsList, the
    // car holds two objects with Id 3, and Update saves the fields of the one in the list.
    car->MainGun = gunRepository.GetById(reader->GetInt32(PlayerTable::MainGunId));
    car->GameTypeId = reader->GetInt32(PlayerTable::GametypeId);

    auto links = SqliteDataContext::ExecuteReaderOrThrow(PlayerHasGunTable::GetSelectCommand(id));
    while (links->Read())
        car->GunsList.push_back(gunRepository.GetById(links->GetInt32(PlayerHasGunTable::GunId)));
    return car;
}

std::shared_ptr<PlayerRepositorySqlite::Entity>
PlayerRepositorySqlite::Update(const std::shared_ptr<Entity>& p) {
    if (!p) return nullptr;
    RequireStorable(*p);
    SqliteTransaction transaction;
    SqliteDataContext::ExecuteUpdate(PlayerTable::GetUpdateCommand(p->Id, p->Name, p->PriceValue,
                                                                   p->PriceType, p->IsBought, p->MainGun->Id,
                                                                   p->GameTypeId, p->PictureUrl));
    // Clears the old links before the loop adds the current ones. Going from guns 2, 5 to 5, 7
    // removes both old links and inserts 5 and 7; gun 2 keeps its row.
    SqliteDataContext::ExecuteNonQuery(PlayerHasGunTable::getDeleteCommand(p->Id));
    GunRepositorySqlite gunRepository;
    for (const auto& gun : p->GunsList) {
        gunRepository.Update(gun);
        SqliteDataContext::ExecuteNonQuery(PlayerHasGunTable::GetInsertCommand(p->Id, gun->Id));
    }
    transaction.Commit();
    return p;
}

// Both deletes share one transaction, so the car row cannot go while its links stay behind because
// of a crash between them.
bool PlayerRepositorySqlite::Delete(int id) {
    SqliteTransaction transaction;
    SqliteDataContext::ExecuteNonQuery(PlayerTable::GetDeleteCommand(id));
    SqliteDataContext::ExecuteNonQuery(PlayerHasGunTable::getDeleteCommand(id));
    transaction.Commit();
    return true;
}

} // namespace Structure::InfraStructureLayer::Database::RealmDatabase
