// Persistence: the seeding pass of a level load (first start and later start) and 1,000 coin
// increments, on a database file in a disk-backed temporary folder.
//
// Each benchmark runs with multi-statement writes grouped in transactions (grouped:1, as the game
// runs) and with every statement committing on its own (grouped:0), so the gain shows side by side.
// journal:1 is the game as it runs, with a write-ahead log and synchronous=NORMAL; journal:0 is the
// rollback journal with full syncs that saves used before, kept to show what the log buys.
#include "Global/DataBaseSeeder.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/ProcessState.h"

#include "engine/Application.h"
#include "engine/Engine.h"

#include <benchmark/benchmark.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

using Structure::CoreLayer::DatabaseServices::SettingsUpdateService;
using Structure::InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext;

constexpr long kTmpfsMagic = 0x01021994;

bool OnTmpfs(const std::filesystem::path& folder) {
    struct statfs info {};
    return ::statfs(folder.c_str(), &info) == 0 && static_cast<long>(info.f_type) == kTmpfsMagic;
}

// A fresh folder on a real disk: /var/tmp first (kept on disk by convention), the system temp folder
// if that is not tmpfs, else the working folder.
class DataFolder {
public:
    DataFolder() {
        std::filesystem::path base = "/var/tmp";
        if (!std::filesystem::is_directory(base) || OnTmpfs(base))
            base = std::filesystem::temp_directory_path();
        if (OnTmpfs(base)) base = std::filesystem::current_path();
        path_ = base / ("roadblitz-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        engine::Application::setPersistentDataPath(path_);
    }
    ~DataFolder() {
        process_.reset();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    /// Empties the folder and starts over with a fresh process state.
    void Wipe() {
        process_.reset();
        for (const char* name : {"sqliteDatabase.db", "sqliteDatabase.db-journal", "sqliteDatabase.db-wal",
                                 "sqliteDatabase.db-shm"})
            std::filesystem::remove(path_ / name);
        process_.emplace();
    }

private:
    std::filesystem::path path_;
    std::optional<Structure::ProcessState> process_{std::in_place};
};

struct Setup {
    explicit Setup(const benchmark::State& state)
        : transactions(state.range(0) != 0), wal(state.range(1) != 0) {}
    /// Opens the database of the current process state with this variant's journal and grouping.
    void Open() const {
        SqliteDataContext::SetTransactionsEnabled(transactions);
        SqliteDataContext::SetWriteAheadLog(wal);
        SqliteDataContext::createDataBase();
    }
    bool transactions;
    bool wal;
    engine::Engine engine{engine::Engine::Options{ROADBLITZ_CONTENT_DIR}};
    DataFolder data;
};

// A first start: an empty data folder, the schema, then the whole seeding pass. The resource
// cache is warm after the first iteration, so the figure is the database's share.
void BM_SeedFirstStart(benchmark::State& state) {
    Setup setup(state);
    for (auto _ : state) {
        state.PauseTiming();
        setup.data.Wipe();
        setup.Open();
        state.ResumeTiming();
        DataBaseSeeder::Seed(setup.engine.resources());
    }
}

// A later start: the level scene loads again on a seeded database (the launcher's two steps).
void BM_SeedLaterStart(benchmark::State& state) {
    Setup setup(state);
    setup.data.Wipe();
    setup.Open();
    DataBaseSeeder::Seed(setup.engine.resources());
    for (auto _ : state) {
        SqliteDataContext::createDataBase();
        DataBaseSeeder::Seed(setup.engine.resources());
    }
}

// A later start on a save that holds many more cars than the content (rows another version or a
// tool left), each with a link to a gun: the seeding reads every car of the game type with its
// links. The time per start should grow in proportion to the rows, not faster.
void BM_SeedLaterStartWithExtraCars(benchmark::State& state) {
    Setup setup(state);
    setup.data.Wipe();
    setup.Open();
    DataBaseSeeder::Seed(setup.engine.resources());
    const std::string last = std::to_string(999 + state.range(2));
    SqliteDataContext::ExecuteNonQuery(
        "with recursive n(i) as (select 1000 union all select i + 1 from n where i < " + last +
        ") insert into player select i, 'Extra', 0, 'coins', 0, 1, 1, '' from n;"
        " insert into player_has_gun select id, 1 from player where id >= 1000;");
    for (auto _ : state) {
        SqliteDataContext::createDataBase();
        DataBaseSeeder::Seed(setup.engine.resources());
    }
    state.counters["cars"] = static_cast<double>(state.range(2) + 3);
}

// 1,000 single coins, as a long run collects them; one write every 41 coins.
void BM_IncreaseCoins1000(benchmark::State& state) {
    Setup setup(state);
    setup.data.Wipe();
    setup.Open();
    DataBaseSeeder::Seed(setup.engine.resources());
    SettingsUpdateService& service = SettingsUpdateService::GetInstance();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            service.IncreaseCoins(1);
    }
    benchmark::DoNotOptimize(service.GetCoinsCounter());
}

void Variants(benchmark::internal::Benchmark* b) {
    b->ArgNames({"grouped", "journal"});
    for (int journal : {1, 0})
        for (int grouped : {1, 0})
            b->Args({grouped, journal});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SeedFirstStart)->Apply(Variants);
BENCHMARK(BM_SeedLaterStart)->Apply(Variants);
BENCHMARK(BM_IncreaseCoins1000)->Apply(Variants);
BENCHMARK(BM_SeedLaterStartWithExtraCars)
    ->ArgNames({"grouped", "journal", "extra"})
    ->Args({1, 1, 0})
    ->Args({1, 1, 2000})
    ->Args({1, 1, 20000})
    ->Unit(benchmark::kMillisecond);

} // namespace
