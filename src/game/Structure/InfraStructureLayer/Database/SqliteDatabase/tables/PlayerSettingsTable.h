#pragma once
// The "playerSettings" table: the player's own choices (the phone's vibration, and more to come),
// one row (id 1) with a column per setting.
//
// A save made before a setting existed has no table or no column for it: reading gives the
// setting's default, and the first write makes the table or adds the column (with the default for
// every row) before it stores the value. A new setting is one more line in Settings.

#include <array>
#include <string>
#include <string_view>

namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables {

class PlayerSettingsTable {
public:
    static constexpr std::string_view TableName = "playerSettings";
    static constexpr std::string_view Id = "id";
    /// The one row the settings live in.
    static constexpr int RowId = 1;

    static constexpr std::string_view Vibration = "vibration";

    /// A setting: an integer column with its default and the range it may hold.
    struct Setting {
        std::string_view column;
        int byDefault;
        int least;
        int most;
    };
    static constexpr std::array Settings{
        Setting{Vibration, 1, 0, 1}, // a short buzz on a crash and on a hit taken: 1 on, 0 off
    };
    /// The setting of that column, or nullptr when there is none.
    static const Setting* Find(std::string_view column);

    /// The table with every setting's column, if it does not exist yet.
    static std::string getCreateCommand();
    /// Adds the setting's column to a table made before it existed.
    static std::string getAddColumnCommand(const Setting& setting);
    static std::string getSelectCommand(const Setting& setting);
    /// Stores `value` in row 1, making the row when there is none.
    static std::string getUpsertCommand(const Setting& setting, int value);
};

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables
