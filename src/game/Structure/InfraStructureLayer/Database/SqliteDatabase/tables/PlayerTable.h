/*
 * Holds the player table's column names and declares the static builders that use them. A new
 * column needs a constant here, a parameter on insert and update, and a matching piece in both of
 * their texts. Reading needs no such change, since the select asks for all columns.
 */
#pragma once
// The "player" table (cars): names and statement texts.

#include <string>
#include <string_view>

namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables {

class PlayerTable {
public:
    static constexpr std::string_view TableName = "player";
    static constexpr std::string_view Id = "id";
    static constexpr std::string_view Name = "name";
    static constexpr std::string_view PriceValue = "price";
    static constexpr std::string_view PriceType = "priceType";
    static constexpr std::string_view IsBought = "isBought";
    static constexpr std::string_view MainGunId = "mainGunId";
    static constexpr std::string_view GametypeId = "gameTypeId";
    static constexpr std::string_view PictureUrl = "pictureUrl";

    static std::string GetSelectCommand(int _id);
    // Three of the ints, _priceValue, _mainGunId and _gameTypeId, convert silently into one
    // another, and so does the bool, so the compiler won't notice arguments passed in the wrong
    // order.
    static std::string GetInsertCommand(int _id, std::string_view _name, int _priceValue,
                                        std::string_view _priceType, bool _isBought, int _mainGunId,
                                        int _gameTypeId, std::string_view _pictureUrl);
    static std::string GetDeleteCommand(int _id);
    static std::string GetUpdateCommand(int _id, std::string_view _name, int _priceValue,
                                        std::string_view _priceType, bool _isBought, int _mainGunId,
                                        int _gameTypeId, std::string_view _pictureUrl);
};

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables
