/*
 * Reads and writes single integer settings in a table of the save, looking each column name up in
 * PlayerSettingsTable before any SQL is built from it. A read without a usable value falls back to
 * the setting's default, while a write first adds the columns the stored table lacks. Both go
 * through SqliteDataContext, whose count of failed writes tells a write whether it was kept.
 */
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/PlayerSettings.h"

#include "Structure/CoreLayer/RunSlots.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/PlayerSettingsTable.h"

#include <set>
#include <stdexcept>
#include <string>

namespace Structure::InfraStructureLayer::Database::SqliteDatabase::PlayerSettings {

namespace {

using tables::PlayerSettingsTable;

const PlayerSettingsTable::Setting& settingOf(std::string_view column) {
    const PlayerSettingsTable::Setting* s = PlayerSettingsTable::Find(column);
    if (s == nullptr)
        throw std::invalid_argument("\"" + std::string(column) + "\" is no column of the table \"" +
                                    std::string(PlayerSettingsTable::TableName) + "\"");
    return *s;
}

/// The columns the save's table has now (none when it has no table).
std::set<std::string> storedColumns() {
    std::set<std::string> names;
    auto reader = SqliteDataContext::ExecuteReader("select name from pragma_table_info('" +
                                                   std::string(PlayerSettingsTable::TableName) + "')");
    try {
        while (reader && reader->Read())
            names.insert(reader->GetText("name"));
    } catch (const DatabaseError&) {
        // Names read before the failure are dropped: a partial list would make Set add columns the
        // table already has, and that statement would fail.
        names.clear();
    }
    return names;
}

} // namespace

int Get(std::string_view column) {
    const PlayerSettingsTable::Setting& s = settingOf(column);
    try {
        auto reader = SqliteDataContext::ExecuteReader(PlayerSettingsTable::getSelectCommand(s));
        if (!reader || !reader->Read()) return s.byDefault;
        const int value = reader->GetInt32(s.column);
        // Both ends of the range are valid: with least 0 and most 3, a stored 3 is returned and a
        // 4 gives the default.
        return value >= s.least && value <= s.most ? value : s.byDefault;
    } catch (const DatabaseError&) {
        return s.byDefault;
    }
}

bool Set(std::string_view column, int value) {
    const PlayerSettingsTable::Setting& s = settingOf(column);
    if (value < s.least || value > s.most) return false;
    // ExecuteNonQuery returns nothing, so the count is taken before the first write and compared
    // at the end; a failed savepoint or release raises it too.
    const long long failedBefore = SqliteDataContext::FailedWrites().count;
    std::string command = PlayerSettingsTable::getCreateCommand();
    const std::set<std::string> stored = storedColumns();
    if (!stored.empty())
        for (const PlayerSettingsTable::Setting& other : PlayerSettingsTable::Settings)
            if (!stored.contains(std::string(other.column)))
                command += PlayerSettingsTable::getAddColumnCommand(other);
    command += PlayerSettingsTable::getUpsertCommand(s, value);
    {
        SqliteTransaction group;
        SqliteDataContext::ExecuteNonQuery(command);
        group.Commit();
    }
    return SqliteDataContext::FailedWrites().count == failedBefore;
}

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase::PlayerSettings
