/*
 * Names the gun table's columns once for the statement builders, which are static and hand back
 * text only. The views point at string literals, so they stay valid for the whole run.
 */
#pragma once
// The "gun" table: names and statement texts.

#include <string>
#include <string_view>

namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables {

class GunTable {
public:
    static constexpr std::string_view TableName = "gun";
    static constexpr std::string_view Id = "id";
    static constexpr std::string_view Name = "name";
    // The column is called "price"; the constant's longer name tells the amount apart from
    // PriceType.
    static constexpr std::string_view PriceValue = "price";
    static constexpr std::string_view PriceType = "priceType";
    static constexpr std::string_view IsBought = "isBought";
    static constexpr std::string_view PictureUrl = "pictureUrl";

    static std::string GetSelectCommand(int _id);
    static std::string GetInsertCommand(int _id, std::string_view _name, int _priceValue,
                                        std::string_view _priceType, bool _isBought,
                                        std::string_view _pictureUrl);
    static std::string GetDeleteCommand(int _id);
    // Takes the same arguments in the same order as the insert, with _id choosing the row instead
    // of filling a column.
    static std::string GetUpdateCommand(int _id, std::string_view _name, int _priceValue,
                                        std::string_view _priceType, bool _isBought,
                                        std::string_view _pictureUrl);
};

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables
