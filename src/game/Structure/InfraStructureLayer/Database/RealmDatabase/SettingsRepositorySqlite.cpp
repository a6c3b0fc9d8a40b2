/*
 * Stores and loads one settings row by id, converting between the entity and SettingsTable's
 * statements and columns. The main game type is kept as an id only; loading that game type is left
 * to the caller.
 */
#include "Structure/InfraStructureLayer/Database/RealmDatabase/SettingsRepositorySqlite.h"

#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/SettingsTable.h"

namespace Structure::InfraStructureLayer::Database::RealmDatabase {

using SqliteDatabase::SqliteDataContext;
using SqliteDatabase::tables::SettingsTable;

std::shared_ptr<SettingsRepositorySqlite::Entity>
SettingsRepositorySqlite::Add(const std::shared_ptr<Entity>& e) {
    // A null entity is passed back as null before any field is read, and no statement runs.
    if (!e) return nullptr;
    // The diamond count goes before the coin count, here and in Update. Both are whole numbers, so
    // swapping them would compile and silently exchange the two balances.
    SqliteDataContext::ExecuteNonQuery(SettingsTable::getInsertCommand(
        e->Id, e->AudioVolume, e->AdsRemoved, e->DiamondCounter, e->CoinsCounter, e->MainGameTypeID));
    return e;
}

std::shared_ptr<SettingsRepositorySqlite::Entity> SettingsRepositorySqlite::GetById(int id) {
    auto reader = SqliteDataContext::ExecuteReaderOrThrow(SettingsTable::getSelectCommand(id));
    auto settings = std::make_shared<Entity>();
    // Steps onto the row that the getters below read from; an unknown id ends here with null, not
    // with default settings.
    if (!reader->Read()) return nullptr;
    settings->Id = reader->GetInt32(SettingsTable::Id);
    settings->AudioVolume = reader->GetFloat(SettingsTable::AudioVolume);
    settings->CoinsCounter = reader->GetInt32(SettingsTable::CoinsCounter);
    settings->DiamondCounter = reader->GetInt32(SettingsTable::DiamondCounter);
    settings->MainGameTypeID = reader->GetInt32(SettingsTable::MainGameTypeId);
    settings->AdsRemoved = reader->GetInt32(SettingsTable::AdsRemoved) == 1;
    return settings;
}

std::shared_ptr<SettingsRepositorySqlite::Entity>
SettingsRepositorySqlite::Update(const std::shared_ptr<Entity>& e) {
    if (!e) return nullptr;
    SqliteDataContext::ExecuteUpdate(SettingsTable::getUpdateCommand(
        e->Id, e->AudioVolume, e->AdsRemoved, e->DiamondCounter, e->CoinsCounter, e->MainGameTypeID));
    return e;
}

// The result is true whether or not a row had this id.
bool SettingsRepositorySqlite::Delete(int id) {
    SqliteDataContext::ExecuteNonQuery(SettingsTable::getDeleteCommand(id));
    return true;
}

} // namespace Structure::InfraStructureLayer::Database::RealmDatabase
