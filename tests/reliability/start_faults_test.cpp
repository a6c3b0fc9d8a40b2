// Starts that cannot go on: a scene that cannot be loaded, a boot scene that never hands over, and
// a run the bot cannot move on. Each ends, headless, with a non-zero exit and a message on standard
// error that names the file at fault, instead of running for ever or ending as a success.
#include "App.h"
#include "EngineFixture.h"

#include "engine/Log.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spdlog/sinks/ostream_sink.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err; // the development log included
};

GameRun RunGame(app::AppOptions o) {
    std::ostringstream out, err;
    auto& logger = engine::log();
    const auto savedSinks = logger.sinks();
    logger.sinks() = {std::make_shared<spdlog::sinks::ostream_sink_mt>(err)};
    std::streambuf* savedOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* savedErr = std::cerr.rdbuf(err.rdbuf());
    GameRun r;
    r.exitCode = app::run(o);
    std::cout.rdbuf(savedOut);
    std::cerr.rdbuf(savedErr);
    logger.flush();
    logger.sinks() = savedSinks;
    r.out = out.str();
    r.err = err.str();
    return r;
}

class StartFaults : public ::testing::Test {
protected:
    StartFaults() { fs::copy(ROADBLITZ_CONTENT_DIR, content_.path(), fs::copy_options::recursive); }

    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(content_.path() / file, std::ios::binary | std::ios::trunc) << text;
    }

    [[nodiscard]] app::AppOptions Options(int frames = 0, bool autoplay = false) const {
        app::AppOptions o;
        o.headless = true;
        o.frames = frames;
        o.autoplay = autoplay;
        o.seed = 3;
        o.contentDir = content_.path().string();
        o.dataDir = data_.path().string();
        return o;
    }

    testing_support::TempDir content_;
    testing_support::TempDir data_;
};

// The level scene that the boot scene hands over to fails to load (a template it names is broken):
// the fatal message names that file, object and field, and --frames and --autoplay both end.
TEST_F(StartFaults, ALevelSceneThatCannotBeLoadedIsAFatalErrorNamingTheFile) {
    Write("LandGame/level/Camera.json", R"({"name": "Camera", "tag": "MainCamera",
        "components": [{"type": "Camera", "fieldOfView": "wide"}]})");
    for (const bool autoplay : {false, true}) {
        SCOPED_TRACE(autoplay ? "--autoplay" : "--frames");
        const GameRun r = RunGame(Options(autoplay ? 0 : 400, autoplay));
        EXPECT_EQ(r.exitCode, 3) << r.err;
        EXPECT_THAT(r.err, HasSubstr("The game's content is broken"));
        EXPECT_THAT(r.err, HasSubstr("The scene 'level_1' cannot be loaded"));
        EXPECT_THAT(r.err, HasSubstr("LandGame/level/Camera.json: object 'Camera', field 'fieldOfView'"));
    }
}

// A boot scene that holds nothing, or whose DatabaseManager is switched off, would show the boot
// screen for ever; it is told as broken content once its time to hand over has passed.
TEST_F(StartFaults, ABootSceneThatNeverHandsOverIsAFatalErrorNamingTheFile) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"{}", "it has no active DatabaseManager"},
        {R"({"objects": [{"name": "DatabaseManager", "active": false,
             "components": [{"type": "DatabaseManager"}]}]})",
         "it has no active DatabaseManager"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Write("scenes/boot.json", c.text);
        const GameRun r = RunGame(Options(2000));
        EXPECT_EQ(r.exitCode, 3) << r.err;
        EXPECT_THAT(r.err, HasSubstr("scenes/boot.json has not started the game in 10 seconds"));
        EXPECT_THAT(r.err, HasSubstr(c.says));
        EXPECT_FALSE(fs::exists(data_.path() / "sqliteDatabase.db")) << "nothing was started, nothing saved";
    }
}

// The first scene itself is broken: the same fatal message, not a silent exit or a crash.
TEST_F(StartFaults, ABrokenFirstSceneIsAFatalErrorNamingTheFile) {
    Write("scenes/boot.json", R"({"objects": [{"name": "Camera", "components": [{"type": "Camera",
        "clearColor": "#0e1220", "fieldOfView": 1e999}]}]})");
    const GameRun r = RunGame(Options(100));
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_THAT(r.err, HasSubstr("The scene 'boot' cannot be loaded"));
    EXPECT_THAT(r.err, HasSubstr("scenes/boot.json: unreadable JSON at line 2, column "));
    EXPECT_THAT(r.err, HasSubstr("number overflow parsing '1e999'"));
}

/// Edits of one content file, for the table below.
using Edit = std::function<std::string(const std::string&)>;

Edit Text(std::string text) {
    return [text = std::move(text)](const std::string&) { return text; };
}

/// The root component of the type, with a field set to the value, or (no field) removed.
Edit Component(const char* type, const char* field = nullptr, nlohmann::json value = nullptr) {
    return [type, field, value](const std::string& original) {
        nlohmann::json doc = nlohmann::json::parse(original);
        auto& components = doc["components"];
        const auto it = std::find_if(components.begin(), components.end(),
                                     [type](const nlohmann::json& k) { return k["type"] == type; });
        if (field == nullptr) {
            components.erase(it);
        } else {
            (*it)[field] = value;
        }
        return doc.dump();
    };
}

// Content the loading needs that is missing from its file, or ids the game cannot find things
// by: the message names the file (not only an object or a resource path) and what is wrong there,
// on a first start and on a save of an earlier run alike; it is never blamed on the save, and a
// start that fails leaves the save as it was. A refused ad id lets the game play on.
TEST_F(StartFaults, BrokenContentIsNamedByItsFile) {
    const struct {
        const char* file;
        Edit edit;
        std::vector<std::string> says; // besides the file's own name
        int exitCode;
        bool firstStartOnly = false; // a save keeps what it owns: the content's flags do not count
    } cases[] = {
        {"LandGame/level/AudioController.json",
         Text(R"({"name": "AudioController", "tag": "audioController"})"),
         {"the object 'AudioController' (read from ", ") has no audio controller"},
         3},
        {"LandGame/players/count.txt",
         Text("99"),
         {"count.txt says 99 cars, but car 4 has no car model",
          "there is no template file " + (content_.path() / "LandGame/players/4.json").string()},
         3},
        {"LandGame/Controllers/LandGameType.json",
         Text(R"({"name": "LandGameType"})"),
         {"no game type model under the resource path 'LandGame/Controllers/'",
          "has a GameTypeModel component"},
         3},
        {"shared/Settings.json", Text(R"({"name": "Settings"})"), {"has a SettingsModel component"}, 3},
        {"shared/adsGameId.txt", Text("abc"), {"ads: the game id 'abc' read from ", " was refused"}, 0},
        // Found on the car's copy in the level: the copy names its template's file.
        {"LandGame/players/1.json",
         Component("Rigidbody"),
         {"(read from ", ") has no Rigidbody: it cannot move"},
         0},
        // Ids the game looks things up by.
        {"LandGame/Controllers/LandGameType.json",
         Component("GameTypeModel", "Id", 2),
         {"object 'LandGameType', field 'Id': is 2, but the game keeps its progress in game type 1"},
         3},
        {"shared/Settings.json",
         Component("SettingsModel", "Id", 2),
         {"field 'Id': is 2, but the game keeps its settings in row 1"},
         3},
        {"LandGame/players/2.json",
         Component("PlayerModel", "Id", 1),
         {"field 'Id': is 1, but this is car 2 (the resource path 'LandGame/players/2')"},
         3},
        {"LandGame/players/1/guns/2.json",
         Component("GunModel", "Id", 1),
         {"field 'Id': is 1, but the game finds gun 1 of this car at the resource path "
          "'LandGame/players/1/guns/1', which is "},
         3},
        // Values a first start would store and no later start could open, or no car or gun to
        // start with.
        {"LandGame/Controllers/LandGameType.json",
         Component("GameTypeModel", "Level", 0),
         {"field 'Level': expected a level of 1 or more, got 0"},
         3},
        {"shared/Settings.json",
         Component("SettingsModel", "CoinsCounter", -5),
         {"field 'CoinsCounter': expected a coin count of 0 or more, got -5"},
         3},
        {"LandGame/players/1.json",
         Component("PlayerModel", "IsBought", false),
         {"none of the 3 cars", "the IsBought of every PlayerModel is false (",
          (content_.path() / "LandGame/players/3.json").string()},
         3,
         true},
        {"LandGame/players/1/guns/1.json",
         Component("GunModel", "IsBought", false),
         {"car 1 (" + (content_.path() / "LandGame/players/1.json").string() + ") has no bought gun",
          "the IsBought of every GunModel is false ("},
         3,
         true},
    };
    // A save of an earlier run.
    ASSERT_EQ(RunGame(Options(120)).exitCode, 0);
    const fs::path save = data_.path() / "sqliteDatabase.db";
    const testing_support::TempDir saves;
    fs::copy_file(save, saves.path() / "earlier.db");
    const auto rows = [&save] {
        if (!fs::exists(save)) return std::string("<none>");
        SQLite::Database db(save.string(), SQLite::OPEN_READONLY);
        std::string out;
        for (const char* table : {"settings", "gameType", "player", "gun", "player_has_gun"}) {
            SQLite::Statement q(db, std::string("select * from \"") + table + "\" order by 1, 2");
            while (q.executeStep())
                for (int i = 0; i < q.getColumnCount(); ++i)
                    out += q.getColumn(i).getString() + (i + 1 < q.getColumnCount() ? "|" : ";");
            out += "\n";
        }
        return out;
    };
    for (const auto& c : cases) {
        const std::string original = [&] {
            std::ifstream in(content_.path() / c.file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        Write(c.file, c.edit(original));
        for (const bool firstStart : {true, false}) {
            if (!firstStart && c.firstStartOnly) continue;
            SCOPED_TRACE(std::string(c.file) + (firstStart ? ", first start" : ", on a save"));
            fs::remove(save);
            if (!firstStart) fs::copy_file(saves.path() / "earlier.db", save);
            const std::string before = rows();
            const GameRun r = RunGame(Options(120));
            EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
            EXPECT_THAT(r.err, HasSubstr((content_.path() / c.file).string()));
            for (const std::string& s : c.says)
                EXPECT_THAT(r.err, HasSubstr(s));
            EXPECT_THAT(r.err, testing::Not(HasSubstr("saved game could not be opened")));
            if (c.exitCode == 3) {
                EXPECT_THAT(r.err, HasSubstr("The game's content is broken"));
                // A start that fails leaves the save as it was.
                if (!firstStart) {
                    EXPECT_EQ(rows(), before);
                }
            }
        }
        Write(c.file, original);
    }
}

// The bot never runs for ever: where nothing it can do moves the game on (here a scene with no
// level in it), it ends with a "stuck" line and a non-zero exit after a bounded time.
TEST_F(StartFaults, ARunThatMakesNoProgressEndsStuckWithANonZeroExit) {
    app::AppOptions o = Options(0, true);
    o.scene = "comming soon";
    const GameRun r = RunGame(o);
    EXPECT_EQ(r.exitCode, 5) << r.err;
    EXPECT_THAT(r.err, HasSubstr("stuck"));
    nlohmann::json last;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.contains("result")) last = j;
    }
    ASSERT_FALSE(last.is_null()) << r.out;
    EXPECT_EQ(last["result"], "stuck");
    EXPECT_LE(last["frames"].get<long long>(), 3700) << "within the bound of a minute without progress";
}

} // namespace
