// Mutated content: a fixed, seeded set of mutants over every content file the game reads (the
// fonts are read only by the window's text renderer and are left out). Each mutant changes one
// file of a copy of the shipped content and starts the game through its own entry point, headless,
// on a saved game of an earlier run (and every fifth one also on a first start). A mutant must
// either load, or end with a clear error that names the mutated file; it must never crash, hang
// or change the progress in the save, and a start that fails must leave the save as it was.
//
// The mutants are split into shards, one test each, so CTest runs them side by side. Each shard
// prints its tally; the mutants, and so the tallies, are the same on every run.
#include "EngineFixture.h"
#include "GameRun.h"

#include "engine/Log.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spdlog/sinks/ostream_sink.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr std::uint32_t kSeed = 20261224;
constexpr int kShards = 8;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

struct Mutant {
    std::string file;        // relative to the content folder, "/" between names
    std::string description; // what was changed, for messages
    std::string text;        // the file's new bytes
};

// ---- Mutations ----

/// Every value of a document with its JSON pointer, parents before children.
void Collect(const json& j, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    out.push_back(at);
    if (j.is_object()) {
        for (const auto& item : j.items())
            Collect(item.value(), at / item.key(), out);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i)
            Collect(j[i], at / i, out);
    }
}

/// A text stand-in replaced after dumping, for what the JSON library cannot hold (1e999).
constexpr const char* kHuge = "\"@@RB_HUGE@@\"";

std::string Dumped(const json& doc) {
    std::string text = doc.dump(1);
    for (auto at = text.find(kHuge); at != std::string::npos; at = text.find(kHuge))
        text.replace(at, std::string(kHuge).size(), "1e999");
    return text;
}

/// One change of a value, chosen by the value's kind.
std::string MutateValue(json& doc, const json::json_pointer& at, std::mt19937& rng) {
    json& v = doc[at];
    const auto pick = [&rng](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    const std::string where = at.to_string().empty() ? "the root" : "'" + at.to_string() + "'";
    if (v.is_number()) {
        static const char* const kinds[] = {"0",          "-1",  "-1e308", "1e39",
                                            "2147483648", "0.5", "1e999",  "\"7\""};
        const char* k = kinds[pick(std::size(kinds))];
        v = std::string(k) == "1e999" ? json("@@RB_HUGE@@") : json::parse(k);
        return where + " = " + k;
    }
    if (v.is_string()) {
        static const char* const kinds[] = {"\"\"", "\"nowhere/at/all\"", "3", "null"};
        const char* k = kinds[pick(std::size(kinds))];
        v = json::parse(k);
        return where + " = " + k;
    }
    if (v.is_boolean()) {
        static const char* const kinds[] = {"0", "\"true\"", "null"};
        const char* k = kinds[pick(std::size(kinds))];
        v = json::parse(k);
        return where + " = " + k;
    }
    if (v.is_array()) {
        if (v.empty() || pick(3) == 0) {
            v = json::array();
            return where + " emptied";
        }
        const std::size_t i = pick(v.size());
        v.erase(i);
        return where + " without element " + std::to_string(i);
    }
    if (v.is_object()) {
        if (v.empty() || pick(4) == 0) {
            v["bogusKey"] = 1;
            return where + " with an unknown key";
        }
        auto it = v.begin();
        std::advance(it, static_cast<long>(pick(v.size())));
        const std::string key = it.key();
        v.erase(key);
        return where + " without '" + key + "'";
    }
    v = 1;
    return where + " = 1";
}

std::vector<Mutant> MutantsOf(const std::string& file, const std::string& text, std::mt19937& rng) {
    std::vector<Mutant> out;
    const std::string ext = fs::path(file).extension().string();
    if (ext == ".json") {
        const json doc = json::parse(text, nullptr, true, /*ignore_comments=*/true);
        std::vector<json::json_pointer> values;
        Collect(doc, json::json_pointer(), values);
        for (int i = 0; i < 3; ++i) {
            json copy = doc;
            // Leaves more often than containers: most faults of an edited file are in values.
            json::json_pointer at =
                values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(rng)];
            const std::string what = MutateValue(copy, at, rng);
            out.push_back({file, what, Dumped(copy)});
        }
        if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) {
            const std::size_t cut = std::uniform_int_distribution<std::size_t>(1, text.size() - 1)(rng);
            out.push_back({file, "cut after byte " + std::to_string(cut), text.substr(0, cut)});
        }
    } else if (ext == ".txt") {
        for (const char* t : {"0", "-1", "", "abc", "99", "2147483648"})
            out.push_back({file, "the text '" + std::string(t) + "'", t});
    } else if (ext == ".wav" || ext == ".ogg") {
        const std::size_t cut = std::uniform_int_distribution<std::size_t>(4, 60)(rng);
        out.push_back({file, "cut after byte " + std::to_string(cut), text.substr(0, cut)});
    }
    return out;
}

/// Every mutant, in a fixed order: files sorted by path, each with its own generator.
std::vector<Mutant> AllMutants() {
    const fs::path root = ROADBLITZ_CONTENT_DIR;
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = e.path().lexically_relative(root).generic_string();
        if (rel.rfind("fonts/", 0) == 0) continue;
        files.push_back(rel);
    }
    std::sort(files.begin(), files.end());
    std::vector<Mutant> all;
    for (const std::string& f : files) {
        std::mt19937 rng(kSeed ^ static_cast<std::uint32_t>(std::hash<std::string>{}(f)));
        for (Mutant& m : MutantsOf(f, ReadFile(root / f), rng))
            all.push_back(std::move(m));
    }
    return all;
}

// ---- Runs ----

/// The scene a file is read in, and how many frames show what it does.
struct Start {
    std::string scene;
    int frames;
};

Start StartFor(const std::string& file) {
    // The boot scene must hand over within its watch (10 s); a start through it reaches the
    // level's start screen by frame 100.
    if (file == "scenes/boot.json") return {"boot", 700};
    if (file.rfind("scenes/", 0) == 0) {
        const std::string name = fs::path(file).stem().string();
        return {name == "level_1" ? "boot" : name, 120};
    }
    if (file.rfind("demo/", 0) == 0 || file == "LandGame/weapons/MissileBattery.json") return {"demo", 30};
    if (file.rfind("LandGame/shop/", 0) == 0) return {"shopping", 30};
    return {"boot", 120};
}

/// The saved progress, as text: what no mutant may change.
std::string Progress(const fs::path& db) {
    if (!fs::exists(db)) return "<no save>";
    SQLite::Database d(db.string(), SQLite::OPEN_READONLY);
    std::string out;
    for (const char* q : {"select level, mainPlayerid from gameType order by id",
                          "select coinsCounter, audioVolume, adsRemoved from settings order by id",
                          "select id, isBought, mainGunId from player order by id",
                          "select id, isBought from gun order by id"}) {
        SQLite::Statement s(d, q);
        while (s.executeStep()) {
            for (int i = 0; i < s.getColumnCount(); ++i)
                out += std::string(i ? "|" : "") + s.getColumn(i).getText("");
            out += ";";
        }
        out += "\n";
    }
    return out;
}

/// Every row of every table and the schema: a start that fails must leave all of it.
std::string Everything(const fs::path& db) {
    if (!fs::exists(db)) return "<no save>";
    SQLite::Database d(db.string(), SQLite::OPEN_READONLY);
    std::string out;
    SQLite::Statement tables(d, "select name, ifnull(sql, '') from sqlite_master order by name");
    while (tables.executeStep()) {
        const std::string name = tables.getColumn(0).getText("");
        out += name + ": " + tables.getColumn(1).getText("") + "\n";
        if (name.rfind("sqlite_", 0) == 0 ||
            std::string(tables.getColumn(1).getText("")).rfind("CREATE TABLE", 0) != 0)
            continue;
        SQLite::Statement rows(d, "select * from \"" + name + "\" order by 1, 2");
        while (rows.executeStep()) {
            for (int i = 0; i < rows.getColumnCount(); ++i)
                out += std::string(i ? "|" : "  ") + rows.getColumn(i).getText("");
            out += "\n";
        }
    }
    return out;
}

struct Outcome {
    int exitCode = 0;
    std::string err;    // standard error, the development log included
    bool fatal = false; // the fatal screen was shown (exit code 3)
};

/// One headless start of the game; what it printed on standard error, the log included (the log
/// goes only there while the game runs, so the test's own output stays short).
Outcome RunGame(const fs::path& content, const fs::path& data, const Start& start) {
    std::ostringstream log;
    auto& logger = engine::log();
    const auto savedSinks = logger.sinks();
    logger.sinks() = {std::make_shared<spdlog::sinks::ostream_sink_mt>(log)};
    app::AppOptions o;
    o.headless = true;
    o.frames = start.frames;
    o.scene = start.scene;
    o.contentDir = content.string();
    o.dataDir = data.string();
    o.seed = 1;
    const testing_support::GameRun run = testing_support::runGame(o);
    logger.flush();
    logger.sinks() = savedSinks;
    Outcome result;
    result.exitCode = run.code;
    result.err = run.err + log.str();
    result.fatal = run.code == 3;
    return result;
}

/// A copy of the shipped content and a save of an earlier run on it, made once per shard.
class ContentMutants : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        workspace_ = new testing_support::TempDir();
        fs::copy(ROADBLITZ_CONTENT_DIR, Content(), fs::copy_options::recursive);
        const fs::path data = workspace_->path() / "first";
        fs::create_directories(data);
        const Outcome first = RunGame(Content(), data, {"boot", 120});
        ASSERT_EQ(first.exitCode, 0) << first.err;
        // The earlier run's progress: level 3, 632 coins, car 2 bought and chosen with gun 3.
        {
            SQLite::Database d((data / "sqliteDatabase.db").string(), SQLite::OPEN_READWRITE);
            d.exec("update gameType set level = 3, mainPlayerid = 2; update settings set coinsCounter = 632;"
                   " update player set isBought = 1 where id = 2");
        }
        fs::copy_file(data / "sqliteDatabase.db", Save());
    }
    static void TearDownTestSuite() {
        delete workspace_;
        workspace_ = nullptr;
    }
    static fs::path Content() { return workspace_->path() / "content"; }
    static fs::path Save() { return workspace_->path() / "save.db"; }

    static testing_support::TempDir* workspace_;
};

testing_support::TempDir* ContentMutants::workspace_ = nullptr;

struct Tally {
    int tried = 0, loaded = 0, loadedLogged = 0, refused = 0, firstStarts = 0;
};

TEST_P(ContentMutants, LoadOrSayWhichFileIsBrokenAndNeverTouchTheSave) {
    const std::vector<Mutant> all = AllMutants();
    ASSERT_GE(all.size(), 200U);
    Tally tally;
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < all.size(); i += kShards) {
        const Mutant& m = all[i];
        SCOPED_TRACE(m.file + ": " + m.description);
        const fs::path target = Content() / m.file;
        const std::string original = ReadFile(target);
        WriteFile(target, m.text);
        const Start start = StartFor(m.file);

        // On the save of an earlier run.
        const fs::path data = workspace_->path() / ("run" + std::to_string(i));
        fs::create_directories(data);
        fs::copy_file(Save(), data / "sqliteDatabase.db");
        const std::string before = Everything(data / "sqliteDatabase.db");
        const std::string progress = Progress(data / "sqliteDatabase.db");
        const Outcome run = RunGame(Content(), data, start);
        ++tally.tried;
        const bool namesFile = run.err.find(m.file) != std::string::npos;
        if (run.exitCode == 0) {
            // Loaded. A fault found later in the run is logged, naming the file.
            const bool logged = run.err.find("[error]") != std::string::npos;
            if (logged) {
                ++tally.loadedLogged;
                EXPECT_TRUE(namesFile) << "an error was logged without naming the file:\n" << run.err;
            } else {
                ++tally.loaded;
            }
            EXPECT_EQ(Progress(data / "sqliteDatabase.db"), progress) << "the progress in the save changed";
        } else {
            ++tally.refused;
            EXPECT_TRUE(run.fatal) << "exit code " << run.exitCode << ":\n" << run.err;
            EXPECT_TRUE(namesFile) << "the error does not name " << m.file << ":\n" << run.err;
            EXPECT_EQ(Everything(data / "sqliteDatabase.db"), before)
                << "a start that failed wrote to the save";
            EXPECT_EQ(run.err.find("saved game could not be opened"), std::string::npos)
                << "the content's fault is blamed on the save:\n"
                << run.err;
        }
        fs::remove_all(data);

        // Every fifth mutant also on a first start: a failed one leaves no game behind.
        if (i % 5 == 0) {
            ++tally.firstStarts;
            const fs::path fresh = workspace_->path() / ("fresh" + std::to_string(i));
            fs::create_directories(fresh);
            const Outcome first = RunGame(Content(), fresh, start);
            if (first.exitCode != 0) {
                EXPECT_TRUE(first.fatal) << "first start, exit code " << first.exitCode << ":\n" << first.err;
                EXPECT_NE(first.err.find(m.file), std::string::npos)
                    << "first start: the error does not name " << m.file << ":\n"
                    << first.err;
                EXPECT_EQ(first.err.find("saved game could not be opened"), std::string::npos)
                    << "first start: the content's fault is blamed on the save:\n"
                    << first.err;
                // Either nothing is stored, or (when the fault showed after the seeding) a new
                // game that opens once the content is mended: level 1 and a stored chosen car.
                if (fs::exists(fresh / "sqliteDatabase.db")) {
                    SQLite::Database d((fresh / "sqliteDatabase.db").string(), SQLite::OPEN_READONLY);
                    EXPECT_EQ(d.execAndGet("select count(*) from gameType g where g.level <> 1 or not exists "
                                           "(select 1 from player p where p.id = g.mainPlayerid)")
                                  .getInt(),
                              0)
                        << "a first start that failed stored a game that cannot be opened";
                }
            }
            fs::remove_all(fresh);
        }
        WriteFile(target, original);
    }
    std::cout << "content mutants, shard " << GetParam() << " of " << kShards << ": " << tally.tried
              << " tried (of " << all.size() << " in all), " << tally.loaded << " loaded, "
              << tally.loadedLogged << " loaded with the fault logged, " << tally.refused
              << " refused with the file named; " << tally.firstStarts << " also tried on a first start\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, ContentMutants, ::testing::Range(0, kShards));

} // namespace
