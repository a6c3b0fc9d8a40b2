#pragma once
// The process-state and database fixtures: a fresh process state per test, in a fresh data folder
// (so the shared connection opens there), and a second, independent connection to look at what
// really reached the file.

#include "EngineFixture.h"

#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/ProcessState.h"

#include "engine/Application.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace game_support {

using Structure::InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext;

/// A fresh process state (ProcessState.h) in a fresh data folder, for each test.
class ProcessStateFixture : public ::testing::Test {
protected:
    ProcessStateFixture() { PointAt(data_.path()); }

    /// Starts over in another data folder, as a new process would: a fresh process state.
    void PointAt(const std::filesystem::path& folder) {
        process_.reset();
        engine::Application::setPersistentDataPath(folder);
        process_.emplace();
    }

    testing_support::TempDir data_;
    std::optional<Structure::ProcessState> process_;
};

class DatabaseFixture : public ProcessStateFixture {
protected:
    [[nodiscard]] std::filesystem::path DatabaseFile() const { return data_.path() / "sqliteDatabase.db"; }

    /// Every row of a query as text, columns joined by "|", read over a connection of its own.
    [[nodiscard]] std::vector<std::string> Rows(const std::string& sql) const {
        SQLite::Database db(DatabaseFile().string(), SQLite::OPEN_READONLY);
        SQLite::Statement query(db, sql);
        std::vector<std::string> rows;
        while (query.executeStep()) {
            std::string row;
            for (int i = 0; i < query.getColumnCount(); ++i) {
                if (i > 0) row += "|";
                row += query.getColumn(i).getText("");
            }
            rows.push_back(row);
        }
        return rows;
    }
    [[nodiscard]] std::string Row(const std::string& sql) const {
        auto rows = Rows(sql);
        return rows.empty() ? std::string("<no row>") : rows.front();
    }
    /// Writes over a connection of its own, to set up states the game itself would not write.
    void Exec(const std::string& sql) const {
        SQLite::Database db(DatabaseFile().string(), SQLite::OPEN_READWRITE);
        db.exec(sql);
    }
};

} // namespace game_support
