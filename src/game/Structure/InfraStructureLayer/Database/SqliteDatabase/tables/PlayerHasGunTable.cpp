/*
 * Builds the texts that read, add and remove links between a player and its guns. Select and
 * delete filter on the player alone, so they cover all of that player's links, while an insert
 * adds one pair.
 */
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/PlayerHasGunTable.h"

#include "Structure/InfraStructureLayer/Database/SqliteDatabase/ExtesionMethods.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/StatementText.h"

namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables {

using detail::Concat;
using X = ExtesionMethods;

std::string PlayerHasGunTable::GetSelectCommand(int _playerId) {
    return Concat("select * from ", TableName, " where ", PlayerId, "= ", X::ToText(_playerId));
}

std::string PlayerHasGunTable::GetInsertCommand(int _playerId, int _gunId) {
    return Concat("insert into   ", TableName, "(", PlayerId, ",", GunId, ") values( ", X::ToText(_playerId),
                  ",", X::ToText(_gunId), ");");
}

// Removing a single gun's link isn't possible with this text: for _playerId 2 it matches each row
// whose player_id is 2.
std::string PlayerHasGunTable::getDeleteCommand(int _playerId) {
    return Concat("delete  from ", TableName, " where ", PlayerId, "=", X::ToText(_playerId));
}

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables
