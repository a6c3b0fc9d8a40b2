/*
 * Stores and loads single gun rows by turning an entity into statement text from GunTable and a
 * result row back into an entity. It opens no transaction of its own, so a caller such as
 * PlayerRepositorySqlite can group several calls in one.
 */
#include "Structure/InfraStructureLayer/Database/RealmDatabase/GunRepositorySqlite.h"

#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/GunTable.h"

namespace Structure::InfraStructureLayer::Database::RealmDatabase {

using SqliteDatabase::SqliteDataContext;
using SqliteDatabase::tables::GunTable;

// Hands back the caller's own pointer, not a row read again, so a non-null result does not prove
// that a row was written.
std::shared_ptr<GunRepositorySqlite::Entity> GunRepositorySqlite::Add(const std::shared_ptr<Entity>& e) {
    if (!e) return nullptr;
    SqliteDataContext::ExecuteNonQuery(
        GunTable::GetInsertCommand(e->Id, e->Name, e->PriceValue, e->PriceType, e->IsBought, e->PictureUrl));
    return e;
}

std::shared_ptr<GunRepositorySqlite::Entity> GunRepositorySqlite::GetById(int id) {
    auto reader = SqliteDataContext::ExecuteReaderOrThrow(GunTable::GetSelectCommand(id));
    auto gun = std::make_shared<Entity>();
    // Read() must come before any column getter, since it steps onto the row; no row gives null.
    if (!reader->Read()) return nullptr;
    gun->Id = reader->GetInt32(GunTable::Id);
    gun->PriceValue = reader->GetInt32(GunTable::PriceValue);
    gun->PriceType = reader->GetText(GunTable::PriceType);
    gun->Name = reader->GetText(GunTable::Name);
    gun->PictureUrl = reader->GetText(GunTable::PictureUrl);
    gun->IsBought = reader->GetInt32(GunTable::IsBought) == 1;
    return gun;
}

std::shared_ptr<GunRepositorySqlite::Entity> GunRepositorySqlite::Update(const std::shared_ptr<Entity>& e) {
    if (!e) return nullptr;
    SqliteDataContext::ExecuteUpdate(
        GunTable::GetUpdateCommand(e->Id, e->Name, e->PriceValue, e->PriceType, e->IsBought, e->PictureUrl));
    return e;
}

// True says that the statement was issued, not that a gun with this id existed.
bool GunRepositorySqlite::Delete(int id) {
    SqliteDataContext::ExecuteNonQuery(GunTable::GetDeleteCommand(id));
    return true;
}

} // namespace Structure::InfraStructureLayer::Database::RealmDatabase
