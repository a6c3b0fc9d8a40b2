#pragma once
// The "player_has_gun" link table (which guns a car offers): names and statement texts.

#include <string>
#include <string_view>

namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables {

class PlayerHasGunTable {
public:
    static constexpr std::string_view TableName = "player_has_gun";
    static constexpr std::string_view PlayerId = "player_id";
    static constexpr std::string_view GunId = "gun_id";

    static std::string GetSelectCommand(int _playerId);
    static std::string GetInsertCommand(int _playerId, int _gunId);
    static std::string getDeleteCommand(int _playerId);
};

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables
