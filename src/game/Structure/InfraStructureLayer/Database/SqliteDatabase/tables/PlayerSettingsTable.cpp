/*
 * Builds the SQL text for the settings table and runs none of it. Creating the table and adding a
 * column share one declaration, so a column added later gets the same type and default as one made
 * with the table. Names and numbers are joined in unquoted, so column names must be plain
 * identifiers.
 */
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/PlayerSettingsTable.h"

#include "Structure/InfraStructureLayer/Database/SqliteDatabase/ExtesionMethods.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/StatementText.h"

namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables {

using detail::Concat;
using X = ExtesionMethods;

namespace {
std::string declaration(const PlayerSettingsTable::Setting& s) {
    // SQLite refuses to add a NOT NULL column without a non-null default; vibration gives
    // "vibration INTEGER NOT NULL DEFAULT 1".
    return Concat(s.column, " INTEGER NOT NULL DEFAULT ", X::ToText(s.byDefault));
}
} // namespace

const PlayerSettingsTable::Setting* PlayerSettingsTable::Find(std::string_view column) {
    for (const Setting& s : Settings)
        if (s.column == column) return &s;
    return nullptr;
}

std::string PlayerSettingsTable::getCreateCommand() {
    std::string columns;
    for (const Setting& s : Settings)
        columns += Concat(", ", declaration(s));
    return Concat("CREATE TABLE IF NOT EXISTS ", TableName, " (", Id, " INTEGER PRIMARY KEY", columns, ");");
}

std::string PlayerSettingsTable::getAddColumnCommand(const Setting& setting) {
    return Concat("ALTER TABLE ", TableName, " ADD COLUMN ", declaration(setting), ";");
}

std::string PlayerSettingsTable::getSelectCommand(const Setting& setting) {
    return Concat("select ", setting.column, " from ", TableName, " where ", Id, " = ", X::ToText(RowId));
}

std::string PlayerSettingsTable::getUpsertCommand(const Setting& setting, int value) {
    // Only this setting's column is named: a new row takes the defaults for the others, and an
    // existing row keeps their values.
    return Concat("insert into ", TableName, " (", Id, ", ", setting.column, ") values (", X::ToText(RowId),
                  ", ", X::ToText(value), ") on conflict(", Id, ") do update set ", setting.column,
                  " = excluded.", setting.column, ";");
}

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables
