/*
 * Builds the statement texts for player rows, picked out by id. Besides its own values a row
 * carries two plain integers, mainGunId and gameTypeId, which are written as given with no check
 * here that such a gun or game type exists. Arguments are converted piece by piece and joined by
 * Concat, whose result owns its characters.
 */
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/PlayerTable.h"

#include "Structure/InfraStructureLayer/Database/SqliteDatabase/ExtesionMethods.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/StatementText.h"

namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables {

using detail::Concat;
using X = ExtesionMethods;

// For _id 4 the pieces join to: select * from player where id= 4.
std::string PlayerTable::GetSelectCommand(int _id) {
    return Concat("select * from ", TableName, " where ", Id, "= ", X::ToText(_id));
}

std::string PlayerTable::GetInsertCommand(int _id, std::string_view _name, int _priceValue,
                                          std::string_view _priceType, bool _isBought, int _mainGunId,
                                          int _gameTypeId, std::string_view _pictureUrl) {
    // Eight columns and eight values are paired by position; swapping two integers such as
    // _mainGunId and _gameTypeId would still give a valid statement, with the values in the wrong
    // columns.
    return Concat("insert into   ", TableName, "(", Id, ",", Name, ",", PriceValue, ",", PriceType, ",",
                  IsBought, ",", MainGunId, ",", GametypeId, ",", PictureUrl, ") values( ", X::ToText(_id),
                  ",", X::ToQute(_name), ",", X::ToText(_priceValue), ",", X::ToQute(_priceType), ",",
                  X::ToText(X::ToInt(_isBought)), ",", X::ToText(_mainGunId), ",", X::ToText(_gameTypeId),
                  ",", X::ToQute(_pictureUrl), ");");
}

std::string PlayerTable::GetDeleteCommand(int _id) {
    return Concat("delete  from ", TableName, " where ", Id, "=", X::ToText(_id));
}

std::string PlayerTable::GetUpdateCommand(int _id, std::string_view _name, int _priceValue,
                                          std::string_view _priceType, bool _isBought, int _mainGunId,
                                          int _gameTypeId, std::string_view _pictureUrl) {
    // The where clause comes last and limits the change to one id; without it SQL would update the
    // whole table.
    return Concat("update  ", TableName, " set ", Name, " = ", X::ToQute(_name), ",", PriceValue, "=",
                  X::ToText(_priceValue), ",", PriceType, "=", X::ToQute(_priceType), ",", IsBought, "=",
                  X::ToText(X::ToInt(_isBought)), ",", MainGunId, "=", X::ToText(_mainGunId), ",", GametypeId,
                  "=", X::ToText(_gameTypeId), ",", PictureUrl, "=", X::ToQute(_pictureUrl), " where ", Id,
                  "=", X::ToText(_id));
}

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables
