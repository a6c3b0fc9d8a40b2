// The repository factories of Globals: the SQLite implementations of the four contracts.
#include "Structure/Globals.h"

#include "Structure/InfraStructureLayer/Database/RealmDatabase/GunRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/RealmDatabase/PlayerRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/RealmDatabase/SettingsRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/GameTypeRepositorySqlite.h"

namespace Structure {

// The concrete type is named only inside the factory; callers hold the contract. The shared_ptr
// keeps the deleter of the concrete object through the conversion.
std::shared_ptr<CoreLayer::Interfaces::Repositories::ISettingsRepository> Globals::GetSettingsRepository() {
    return std::make_shared<InfraStructureLayer::Database::RealmDatabase::SettingsRepositorySqlite>();
}

// This one comes from the SqliteDatabase namespace, the other three from RealmDatabase.
std::shared_ptr<CoreLayer::Interfaces::Repositories::IGameTypeRepository> Globals::GetGameTypeRepository() {
    return std::make_shared<InfraStructureLayer::Database::SqliteDatabase::GameTypeRepositorySqlite>();
}

// The car repository creates its own GunRepositorySqlite, so returning another type from
// GetGunRepository would not change how cars load or store their guns.
std::shared_ptr<CoreLayer::Interfaces::Repositories::IPlayerRepository> Globals::GetPlayerRepository() {
    return std::make_shared<InfraStructureLayer::Database::RealmDatabase::PlayerRepositorySqlite>();
}

std::shared_ptr<CoreLayer::Interfaces::Repositories::IGunRepository> Globals::GetGunRepository() {
    return std::make_shared<InfraStructureLayer::Database::RealmDatabase::GunRepositorySqlite>();
}

} // namespace Structure
