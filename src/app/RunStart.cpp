/*
 * Reads the few values of a save that decide how a run starts, and builds a fresh save holding
 * given ones. Reading joins the settings row to its game type and on to the chosen car, over a
 * read-only connection. Building lets the game create and seed its own database first, closes that
 * connection, then sets the state through a second one in a single transaction. Both directions
 * touch the same columns, so a change to one needs the same change in the other. Failures come out
 * as RunStartError.
 */
#include "RunStart.h"

#include "Global/DataBaseSeeder.h"
#include "Structure/DataFiles.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SafeFiles.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/GameTypeTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/GunTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/PlayerHasGunTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/PlayerTable.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/tables/SettingsTable.h"
#include "Structure/ProcessState.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <fmt/format.h>

#include <filesystem>

namespace app {

namespace {
namespace db = Structure::InfraStructureLayer::Database::SqliteDatabase;
namespace tables = db::tables;
using S = tables::SettingsTable;
using T = tables::GameTypeTable;
using P = tables::PlayerTable;
using G = tables::GunTable;
using L = tables::PlayerHasGunTable;

/// The game type the settings row names, and what it and its chosen car hold.
SaveState readFrom(SQLite::Database& d) {
    // The plain JOIN gives no row when settings row 1 or its game type is missing. The LEFT JOIN
    // still gives one when the car has no row; its gun then reads as 0.
    SQLite::Statement q(
        d, fmt::format("SELECT s.{c}, t.{lv}, t.{car}, p.{gun} FROM {st} s JOIN {tt} t ON t.{tid} "
                       "= s.{sg} LEFT JOIN {pt} p ON p.{pid} = t.{car} WHERE s.{sid} = 1",
                       fmt::arg("c", S::CoinsCounter), fmt::arg("lv", T::Level),
                       fmt::arg("car", T::MainPlayerId), fmt::arg("gun", P::MainGunId),
                       fmt::arg("st", S::TableName), fmt::arg("tt", T::TableName), fmt::arg("tid", T::Id),
                       fmt::arg("sg", S::MainGameTypeId), fmt::arg("pt", P::TableName),
                       fmt::arg("pid", P::Id), fmt::arg("sid", S::Id)));
    if (!q.executeStep()) throw std::runtime_error("it holds no settings row with its game type");
    // The query yields coins first, but SaveState starts with the level, hence columns 1, 0, 2, 3.
    return {q.getColumn(1).getInt64(), q.getColumn(0).getInt64(), q.getColumn(2).getInt64(),
            q.getColumn(3).getInt64()};
}
} // namespace

std::string describe(const SaveState& s) {
    return fmt::format("level {}, {} coins, car {} with gun {}", s.level, s.coins, s.car, s.gun);
}

std::optional<SaveState> readSaveState(const std::string& dbFile) {
    // Only a regular file is read, and never through a link: a FIFO in the save's place would
    // block the start, a link could lead to another program's file.
    if (db::SafeFiles::KindOf(dbFile) == db::SafeFiles::Kind::Missing) return std::nullopt;
    // The problem text continues the sentence begun with the file name; empty means the file may
    // be opened.
    if (const std::string problem = db::SqliteDataContext::FileProblem(dbFile); !problem.empty())
        throw RunStartError(fmt::format("the save '{}' {}", dbFile, problem));
    try {
        // NOFOLLOW has SQLite itself refuse a link, even one put there after the check above.
        SQLite::Database d(dbFile, SQLite::OPEN_READONLY | SQLITE_OPEN_NOFOLLOW);
        // Waits up to two seconds for another connection's lock before giving up.
        d.setBusyTimeout(2000);
        return readFrom(d);
    } catch (const std::exception& e) {
        throw RunStartError(fmt::format("the save '{}' cannot be read: {}", dbFile, e.what()));
    }
}

void makeSave(const SaveState& state, engine::Resources& resources) {
    using db::SqliteDataContext;
    const std::string file = Structure::DataFiles::DatabaseFile();
    try {
        // Schema, then content, then close: the state below is written by a separate connection to
        // the same file.
        SqliteDataContext::createDataBase();
        DataBaseSeeder::Seed(resources);
        SqliteDataContext::CloseConnection();
        // Without the create flag, a missing file is an error here rather than a new empty
        // database.
        SQLite::Database d(file, SQLite::OPEN_READWRITE);
        // Table and column names cannot be bound as parameters, so they go into the text; the
        // value is bound.
        const auto count = [&d](std::string_view table, std::string_view id, long long value) {
            SQLite::Statement q(d, fmt::format("SELECT count(*) FROM {} WHERE {} = ?", table, id));
            q.bind(1, static_cast<int64_t>(value));
            q.executeStep();
            return q.getColumn(0).getInt64();
        };
        // Checked up front because an UPDATE that matches no row succeeds silently: an unknown car
        // 9 would leave the save unchanged without an error.
        if (count(P::TableName, P::Id, state.car) == 0)
            throw RunStartError(
                fmt::format("it starts with car {}, which this game's content has not", state.car));
        if (count(G::TableName, G::Id, state.gun) == 0)
            throw RunStartError(
                fmt::format("it starts with gun {}, which this game's content has not", state.gun));
        // Takes the write lock at once, so a locked file fails before any change. The rollback
        // covers only the state; the seeded content stays.
        d.exec("BEGIN IMMEDIATE"); // closing without COMMIT (a throw) rolls it all back
        const auto run = [&d](const std::string& sql, std::initializer_list<long long> values) {
            SQLite::Statement q(d, sql);
            // SQLite numbers placeholders from 1, so values must be listed in the order of the
            // question marks.
            int i = 1;
            for (long long v : values)
                q.bind(i++, static_cast<int64_t>(v));
            q.exec();
        };
        run(fmt::format("UPDATE {} SET {} = ? WHERE {} = 1", S::TableName, S::CoinsCounter, S::Id),
            {state.coins});
        // Updates the game type that the settings row names, the same one readFrom reads.
        run(fmt::format("UPDATE {} SET {} = ?, {} = ? WHERE {} = (SELECT {} FROM {} WHERE {} = 1)",
                        T::TableName, T::Level, T::MainPlayerId, T::Id, S::MainGameTypeId, S::TableName,
                        S::Id),
            {state.level, state.car});
        // The gun comes first in the values because SET precedes WHERE: car 1 with gun 2 binds 2,
        // then 1.
        run(fmt::format("UPDATE {} SET {} = 1, {} = ? WHERE {} = ?", P::TableName, P::IsBought, P::MainGunId,
                        P::Id),
            {state.gun, state.car});
        run(fmt::format("UPDATE {} SET {} = 1 WHERE {} = ?", G::TableName, G::IsBought, G::Id), {state.gun});
        // Where a unique key already holds this pair from the seeding, the insert is skipped
        // instead of failing.
        run(fmt::format("INSERT OR IGNORE INTO {} ({}, {}) VALUES (?, ?)", L::TableName, L::PlayerId,
                        L::GunId),
            {state.car, state.gun});
        d.exec("COMMIT");
    } catch (const RunStartError&) {
        // The local connection is already gone by now, its open transaction rolled back. The
        // message is passed on unchanged.
        SqliteDataContext::CloseConnection();
        throw;
    } catch (const std::exception& e) {
        // Schema or seeding may have thrown before the close above, so the game's connection is
        // closed here too.
        SqliteDataContext::CloseConnection();
        throw RunStartError(fmt::format("its starting save '{}' cannot be made: {}", file, e.what()));
    }
}

} // namespace app
