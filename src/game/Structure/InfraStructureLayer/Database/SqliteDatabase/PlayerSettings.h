#pragma once
// The player's settings in the save ("playerSettings", see tables/PlayerSettingsTable.h), read
// and written through the game's one connection.

#include <string_view>

namespace Structure::InfraStructureLayer::Database::SqliteDatabase::PlayerSettings {

/// The stored value of the setting in `column`; its default when the save holds none (no table, no
/// column, no row, a value out of its range) or cannot be read. Throws std::invalid_argument for a
/// column that is no setting.
[[nodiscard]] int Get(std::string_view column);

/// Stores the setting, making the table or its column first when the save is older than they are.
/// False when it was not kept: the value is out of the setting's range (nothing is written) or the
/// write failed (counted like any failed write). Throws std::invalid_argument for a column that is
/// no setting.
bool Set(std::string_view column, int value);

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase::PlayerSettings
