/*
 * Builds the statement texts for gun rows, picked out by id. Each function turns its arguments
 * into text pieces and has Concat copy them into a new string, so the result doesn't depend on the
 * views passed in. The price is spread over two columns, a number and a type, and both are written
 * together by insert and update.
 */
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/GunTable.h"

#include "Structure/InfraStructureLayer/Database/SqliteDatabase/ExtesionMethods.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/StatementText.h"

namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables {

using detail::Concat;
using X = ExtesionMethods;

// The column is written out here and in the delete text, not taken from Id, so a change to that
// constant has to be repeated in both.
std::string GunTable::GetSelectCommand(int _id) {
    return Concat("select * from ", TableName, " where id = ", X::ToText(_id));
}

std::string GunTable::GetInsertCommand(int _id, std::string_view _name, int _priceValue,
                                       std::string_view _priceType, bool _isBought,
                                       std::string_view _pictureUrl) {
    // Two spaces after "into" here, three in the other tables: the texts are kept as they always were.
    return Concat("insert into  ", TableName, "(", Id, ",", Name, ",", PriceValue, ",", PriceType, ",",
                  IsBought, ",", PictureUrl, ") values( ", X::ToText(_id), ",", X::ToQute(_name), ",",
                  X::ToText(_priceValue), ",", X::ToQute(_priceType), ",", X::ToText(X::ToInt(_isBought)),
                  ",", X::ToQute(_pictureUrl), ");");
}

std::string GunTable::GetDeleteCommand(int _id) {
    return Concat("delete  from ", TableName, " where id = ", X::ToText(_id));
}

std::string GunTable::GetUpdateCommand(int _id, std::string_view _name, int _priceValue,
                                       std::string_view _priceType, bool _isBought,
                                       std::string_view _pictureUrl) {
    // Sets all columns but the id, so a caller changing one value must pass the current ones for
    // the rest.
    return Concat("update  ", TableName, " set ", Name, " = ", X::ToQute(_name), ",", PriceValue, "=",
                  X::ToText(_priceValue), ",", PriceType, "=", X::ToQute(_priceType), ",", IsBought, "=",
                  X::ToText(X::ToInt(_isBought)), ",", PictureUrl, "=", X::ToQute(_pictureUrl), " where ", Id,
                  "=", X::ToText(_id));
}

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables
