/*
 * Builds the select, insert, delete and update texts for gameType rows, picked out by id. The
 * functions keep no state and touch no database; each returns a new string. Numbers go through
 * ToText and strings through ToQute before Concat joins the pieces with nothing between them, so
 * each space and comma has to be part of a literal.
 */
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/GameTypeTable.h"

#include "Structure/InfraStructureLayer/Database/SqliteDatabase/ExtesionMethods.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/StatementText.h"

namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables {

using detail::Concat;
using X = ExtesionMethods;

std::string GameTypeTable::GetSelectCommand(int _id) {
    return Concat("select * from ", TableName, " where ", Id, "= ", X::ToText(_id));
}

std::string GameTypeTable::GetInsertCommand(int _id, int _level, std::string_view _name, int _mainPlayerId,
                                            int _settings_id, std::string_view _pictureUrl) {
    // Values meet columns by position alone: a column added to the first list needs its value at
    // the same place in the second.
    return Concat("insert into   ", TableName, "(", Id, ",", Level, ",", Name, ",", MainPlayerId, ",",
                  SettingsId, ",", PictureUrl, ") values( ", X::ToText(_id), ",", X::ToText(_level), ",",
                  X::ToQute(_name), ",", X::ToText(_mainPlayerId), ",", X::ToText(_settings_id), ",",
                  X::ToQute(_pictureUrl), ");");
}

std::string GameTypeTable::getDeleteCommand(int _id) {
    return Concat("delete  from ", TableName, " where ", Id, "=", X::ToText(_id));
}

std::string GameTypeTable::GetUpdateCommand(int _id, int _level, std::string_view _name, int _mainPlayerId,
                                            int _settings_id, std::string_view _pictureUrl) {
    // The id stands only in the where clause, so an update can't renumber a row, and an id that
    // isn't stored changes nothing.
    return Concat("update  ", TableName, " set ", Level, " = ", X::ToText(_level), ",", Name, "=",
                  X::ToQute(_name), ",", MainPlayerId, "=", X::ToText(_mainPlayerId), ",", SettingsId, "=",
                  X::ToText(_settings_id), ",", PictureUrl, "=", X::ToQute(_pictureUrl), " where ", Id, "=",
                  X::ToText(_id));
}

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables
