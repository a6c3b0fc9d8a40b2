/*
 * Keeps the table and column names in one place, so that the statement builders declared beside
 * them share a single spelling. The members are static, so no object is needed, and the builders
 * return text without running it.
 */
#pragma once
// The "gameType" table: names and statement texts.

#include <string>
#include <string_view>

namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables {

class GameTypeTable {
public:
    static constexpr std::string_view TableName = "gameType";
    static constexpr std::string_view Id = "id";
    static constexpr std::string_view Level = "level";
    static constexpr std::string_view Name = "name";
    static constexpr std::string_view PictureUrl = "pictureUrl";
    // Ends in a lower-case "id", unlike the constant; SQLite matches column names without regard
    // to ASCII case.
    static constexpr std::string_view MainPlayerId = "mainPlayerid";
    static constexpr std::string_view SettingsId = "settingsId";

    static std::string GetSelectCommand(int _id);
    static std::string GetInsertCommand(int _id, int _level, std::string_view _name, int _mainPlayerId,
                                        int _settings_id, std::string_view _pictureUrl);
    // Starts with a lower-case g, unlike its three siblings, so callers must spell it that way.
    static std::string getDeleteCommand(int _id);
    static std::string GetUpdateCommand(int _id, int _level, std::string_view _name, int _mainPlayerId,
                                        int _settings_id, std::string_view _pictureUrl);
};

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables
