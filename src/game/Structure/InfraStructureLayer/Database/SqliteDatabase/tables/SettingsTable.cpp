/*
 * Builds the statement texts for settings rows, picked out by id. The volume, the ads flag, two
 * counters and the main game type are always written together, so saving any one of them means
 * passing all five. The functions only produce text and hold nothing between calls.
 */
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/SettingsTable.h"

#include "Structure/InfraStructureLayer/Database/SqliteDatabase/ExtesionMethods.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/StatementText.h"

namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables {

using detail::Concat;
using X = ExtesionMethods;

std::string SettingsTable::getSelectCommand(int _id) {
    return Concat("select * from ", TableName, " where id = ", X::ToText(_id));
}

// The volume's text must use a point for its decimals: a comma would split it into two values and
// upset the pairing with the columns.
std::string SettingsTable::getInsertCommand(int _id, float _audioVolume, bool _adsRemoved,
                                            int _diamondCounter, int _coinsCounter, int _mainGameId) {
    return Concat("insert into   ", TableName, "(", Id, ",", AudioVolume, ",", AdsRemoved, ",",
                  DiamondCounter, ",", CoinsCounter, ",", MainGameTypeId, ") values( ", X::ToText(_id), ",",
                  X::ToText(_audioVolume), ",", X::ToText(X::ToInt(_adsRemoved)), ",",
                  X::ToText(_diamondCounter), ",", X::ToText(_coinsCounter), ",", X::ToText(_mainGameId),
                  ");");
}

// Spells the id column out, as the select does, while insert and update take it from the constant.
std::string SettingsTable::getDeleteCommand(int _id) {
    return Concat("delete  from ", TableName, " where id = ", X::ToText(_id));
}

std::string SettingsTable::getUpdateCommand(int _id, float _audioVolume, bool _adsRemoved,
                                            int _diamondCounter, int _coinsCounter, int _mainGameId) {
    // The flag goes through ToInt first so that the column receives a number, just as in the
    // insert.
    return Concat("update  ", TableName, " set ", AudioVolume, " = ", X::ToText(_audioVolume), ",",
                  AdsRemoved, "=", X::ToText(X::ToInt(_adsRemoved)), ",", DiamondCounter, "=",
                  X::ToText(_diamondCounter), ",", CoinsCounter, "=", X::ToText(_coinsCounter), ",",
                  MainGameTypeId, "=", X::ToText(_mainGameId), " where ", Id, "=", X::ToText(_id));
}

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables
