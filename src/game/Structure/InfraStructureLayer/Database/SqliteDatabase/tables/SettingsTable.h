/*
 * Names the settings columns once and declares the static functions that build texts from them.
 * All four function names start with a lower-case letter, unlike most builders of the neighbouring
 * tables.
 */
#pragma once
// The "settings" table: names and statement texts.

#include <string>
#include <string_view>

namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables {

class SettingsTable {
public:
    static constexpr std::string_view TableName = "settings";
    static constexpr std::string_view Id = "id";
    static constexpr std::string_view AudioVolume = "audioVolume";
    static constexpr std::string_view AdsRemoved = "adsRemoved";
    static constexpr std::string_view DiamondCounter = "diamondCounter";
    static constexpr std::string_view CoinsCounter = "coinsCounter";
    // The column is "gameTypeId", the same name the player table uses, while the builders call the
    // matching parameter _mainGameId.
    static constexpr std::string_view MainGameTypeId = "gameTypeId";

    static std::string getSelectCommand(int _id);
    static std::string getInsertCommand(int _id, float _audioVolume, bool _adsRemoved, int _diamondCounter,
                                        int _coinsCounter, int _mainGameId);
    static std::string getDeleteCommand(int _id);
    static std::string getUpdateCommand(int _id, float _audioVolume, bool _adsRemoved, int _diamondCounter,
                                        int _coinsCounter, int _mainGameId);
};

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables
